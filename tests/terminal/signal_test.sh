# SIGTERM and SIGHUP end voyalog with the terminal restored (the menu screen gone).
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$WORK/"
for sig in TERM HUP; do
  SESSION=$sig
  start_program voyalog
  wait_for "P - Program set-up"
  pid=$(tmux -L "$SOCKET" list-panes -t "$SESSION" -F '#{pane_pid}')
  pkill -"$sig" -P "$pid" -f voyalog
  case $sig in TERM) status=143 ;; HUP) status=129 ;; esac
  wait_for "exit status $status"
  if screen_text | grep -qF "P - Program set-up"; then fail "menu left on the screen after SIG$sig"; fi
done
