# SIGTERM and SIGHUP end voyalog with the terminal restored (the menu screen gone);
# SIGTSTP gives the terminal back to the shell until voyalog is continued;
# a crash (SIGSEGV) gives the terminal back too and ends with the signal. At a typed
# line, SIGTERM and SIGHUP (a closed terminal) leave no temporary file and every
# file as it was. Signals go to the program's own process id.
source "$(dirname "$0")/lib.sh" "$@"
cp -r "$SOURCE_DIR/sample/." "$WORK/"

# The process id of the voyalog that the session's shell started.
voyalog_pid() {
  local shell_pid child
  shell_pid=$(tmux -L "$SOCKET" list-panes -t "$SESSION" -F '#{pane_pid}')
  for child in $(ps -o pid= --ppid "$shell_pid"); do
    [ "$(readlink "/proc/$child/exe")" = "$(readlink -f "$BIN_DIR/voyalog")" ] && echo "$child"
  done
}

exit_status() { case $1 in TERM) echo 143 ;; HUP) echo 129 ;; SEGV) echo 139 ;; esac; }

for sig in TERM HUP SEGV; do
  SESSION=$sig
  # A sanitizer would report the crash itself instead of the program's handler.
  LAUNCH="ASAN_OPTIONS=handle_segv=0" start_program voyalog
  wait_for "P - Program set-up"
  pid=$(voyalog_pid)
  [ -n "$pid" ] || fail "no voyalog process in session $SESSION"
  kill -"$sig" "$pid"
  wait_for "exit status $(exit_status $sig)"
  if screen_text | grep -qF "P - Program set-up"; then fail "menu left on the screen after SIG$sig"; fi
  end_program
done

before=$(cd "$WORK" && find . -type f | sort | xargs md5sum)
for sig in TERM HUP; do
  SESSION=line-$sig
  start_program voyalog
  wait_for "P - Program set-up"
  send l
  wait_for "FILE TO LOAD:"
  send -l "ATLANT"
  wait_for "FILE TO LOAD: ATLANT"
  pid=$(voyalog_pid)
  [ -n "$pid" ] || fail "no voyalog process in session $SESSION"
  kill -"$sig" "$pid"
  wait_for "exit status $(exit_status $sig)"
  if screen_text | grep -qF "FILE TO LOAD:"; then fail "program screen left after SIG$sig"; fi
  after=$(cd "$WORK" && find . -type f | sort | xargs md5sum)
  [ "$after" = "$before" ] || fail "files changed after SIG$sig: $after"
done

# Stopped from outside under a shell with job control, then brought back with fg:
# the shell's screen and prompt while voyalog stands still, its menu again (and its
# keys) when it goes on.
SESSION=stop
tmux -L "$SOCKET" -f /dev/null new-session -d -s "$SESSION" -x 80 -y 25 \
  "cd '$WORK' && env TERM=xterm-256color LANG=C.UTF-8 PS1='shell\$ ' bash --norc --noprofile -i" \; \
  set-option -t "$SESSION" status off >/dev/null
wait_for 'shell$'
send -l "$BIN_DIR/voyalog"
send Enter
wait_for "P - Program set-up"
pid=$(voyalog_pid)
[ -n "$pid" ] || fail "no voyalog process in session $SESSION"
kill -TSTP "$pid"
wait_for "Stopped"
on_screen "P - Program set-up" && fail "the menu stayed on the screen while voyalog was stopped"
send -l fg
send Enter
wait_for "P - Program set-up"
send q
wait_for "QUIT TO DOS (Y/N) ?"
send y Enter
wait_gone "QUIT TO DOS (Y/N) ?"
send -l 'echo "exit status $?"'
send Enter
wait_for "exit status 0"
