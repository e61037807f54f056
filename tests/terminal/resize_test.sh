# A terminal made smaller than 80x25 and large again redraws the screen it showed:
# the main menu, a typed line (whose typing then goes on), the help screen after
# the pager returned while the terminal was small, and the running slow-down timer.
source "$(dirname "$0")/lib.sh" "$@"
cp -r "$SOURCE_DIR/sample/." "$WORK/"
start_program voyalog
wait_for "P - Program set-up"

resize 70 20
wait_for "voyalog needs a terminal of 80x25;"
resize 80 25
wait_for "P - Program set-up"
expect_row 11 "                       P - Program set-up"
expect_row 18 "                       X - eXit - SHELL TO DOS"

send l
wait_for "FILE TO LOAD:"
send -l "ATL"
wait_for "FILE TO LOAD: ATL"
resize 80 24
wait_for "voyalog needs a terminal of 80x25;"
resize 80 25
wait_for "FILE TO LOAD: ATL"
screen_text | grep -qF "ATLANTIC.DAT" || fail "listing not redrawn"
send -l "ANTIC"
send Enter
wait_for "WAYPOINTS: BISHOP ROCK TO NEW YORK"
send m
wait_for "Q - Quit to MAIN MENU"

send h
wait_for "V - View"
send v
wait_for "User's guide for the officer"
resize 60 20
wait_for "int, up to 59" # the pager has redrawn at the new width (and reads keys again)
send q
wait_for "voyalog needs a terminal of 80x25;"
resize 80 25
wait_for "FILE NAME: ATLANTIC"
wait_for "Q - Quit to MAIN MENU"

send u
wait_for "Manuevering RPM's after slow-down:"
send -l "40"
send Enter
wait_for "<ESC> to exit timer"
resize 79 25
wait_for "voyalog needs a terminal of 80x25;"
resize 80 25
wait_for "<ESC> to exit timer"
screen_text | grep -qF "ENGINE SLOW-DOWN TIMER" || fail "timer title not redrawn"
send Escape
wait_for "Q - Quit to MAIN MENU"
send q
wait_for "P - Program set-up"
quit_voyalog
