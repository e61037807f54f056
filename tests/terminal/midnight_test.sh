# The real voyalog on a clock of its own, started two minutes before midnight and
# set on to 23:59:58: after midnight row 2 of the waiting main menu shows the next
# day's date beside the new time.
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$WORK/"
fake_clock "2026-03-05 23:58:00"
start_program voyalog
wait_for "P - Program set-up"
screen_row 2 | grep -qE '^    03-05-2026 {51}23:5[89]:[0-9]{2}$' || fail "row 2 before midnight"
set_clock "2026-03-05 23:59:58"
wait_for "03-06-2026"
screen_row 2 | grep -qE '^    03-06-2026 {51}00:00:[0-9]{2}$' || fail "row 2 after midnight"
expect_row 11 "                       P - Program set-up"
quit_voyalog
