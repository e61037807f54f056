# SIGTERM and SIGHUP end voyalog with the terminal restored (the menu screen gone);
# a crash (SIGSEGV) gives the terminal back too and ends with the signal.
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$WORK/"

# The process id of the voyalog that the session's shell started.
voyalog_pid() {
  local shell_pid child
  shell_pid=$(tmux -L "$SOCKET" list-panes -t "$SESSION" -F '#{pane_pid}')
  for child in $(ps -o pid= --ppid "$shell_pid"); do
    [ "$(readlink "/proc/$child/exe")" = "$(readlink -f "$BIN_DIR/voyalog")" ] && echo "$child"
  done
}

for sig in TERM HUP SEGV; do
  SESSION=$sig
  # A sanitizer would report the crash itself instead of the program's handler.
  LAUNCH="ASAN_OPTIONS=handle_segv=0" start_program voyalog
  wait_for "P - Program set-up"
  pid=$(voyalog_pid)
  [ -n "$pid" ] || fail "no voyalog process in session $SESSION"
  kill -"$sig" "$pid"
  case $sig in TERM) status=143 ;; HUP) status=129 ;; SEGV) status=139 ;; esac
  wait_for "exit status $status"
  if screen_text | grep -qF "P - Program set-up"; then fail "menu left on the screen after SIG$sig"; fi
  end_program
done
