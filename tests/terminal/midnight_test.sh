# The real voyalog on a faked clock started at 23:59:50 and running five times as
# fast (faketime changes only the clock this one process sees): after midnight row 2
# of the waiting main menu shows the next day's date beside the new time.
source "$(dirname "$0")/lib.sh" "$@"
command -v faketime >/dev/null || { echo "FAIL: faketime is missing (scripts/install-deps)"; exit 1; }
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$WORK/"
# faketime preloads its library, which a sanitizer build must be told to accept.
LAUNCH="TZ=UTC ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
LAUNCH+=" faketime -f '@2026-03-05 23:59:50 x5'"
start_program voyalog
wait_for "P - Program set-up"
screen_row 2 | grep -qE '^    03-05-2026 {51}23:59:5[0-9]$' || fail "row 2 before midnight"
wait_for "03-06-2026"
screen_row 2 | grep -qE '^    03-06-2026 {51}00:00:[0-9]{2}$' || fail "row 2 after midnight"
expect_row 11 "                       P - Program set-up"
send q
wait_for "QUIT TO DOS (Y/N) ?"
send y Enter
wait_for "exit status 0"
