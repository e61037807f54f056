# The real voyalog in a terminal: main menu, set-up screen, quit with Y.
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$WORK/"
start_program voyalog
wait_for "P - Program set-up"
expect_row 11 "                       P - Program set-up"
expect_row 14 "                       L - Load/delete waypoint file (C:)"
expect_row 18 "                       X - eXit - SHELL TO DOS"
if screen_text | grep -qF "W - Waypoint file menu"; then fail "W entry without a working file"; fi
# White on blue around the clock, white on red in the menu box, light green banner.
screen_colours | sed -n 2p | grep -qF $'\e[44m' || fail "row 2 not on blue"
screen_colours | sed -n 11p | grep -qF $'\e[41m    P - Program set-up' || fail "menu entry not on red"
screen_colours | sed -n 4p | grep -qF $'\e[92m\e[41m VOYALOG' || fail "banner not light green on red"
send p
wait_for "Company name: Oceanic Carriers Ltd"
wait_for " Enter or change data (Y/N)? N"
send n
wait_for "P - Program set-up"
send x
wait_for "Type 'EXIT' to return to program!"
send "echo shell-is-here" Enter
wait_for "shell-is-here"
send EXIT Enter
# The menu stays on the screen under the shell until the program draws it anew.
wait_gone "shell-is-here"
wait_for "P - Program set-up"
quit_voyalog
