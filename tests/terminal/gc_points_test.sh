# The real voyalog in a terminal: great-circle points between two typed positions,
# made into a waypoint list and shown in the list editor.
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$WORK/"
start_program voyalog
wait_for "G - Great Circle points"
send g
wait_for "GC DEPARTURE:"
send 30-00.0N Enter 010-30.0W Enter
wait_for "GC ARRIVAL:"
send 40-00.0N Enter 030-00.0W Enter
wait_for "Enter DLO interval (1°-10°) ?"
send 5 Enter
wait_for "Create waypoint list (Y/N) ?"
send y
wait_for "Courses between points (GC/RL) ?"
send r
wait_for "Strike any key !"
expect_row 17 "GC Vertex:  46-32.4 N   67-19.9 W"
expect_row 19 "32-49.0 N   15-00.0 W"
expect_row 22 "40-00.0 N   30-00.0 W"
send x
wait_for "WAYPOINTS: G.C. 30-00.0 N 010-30.0 W TO 40-00.0 N 030-00.0 W"
expect_row 7 "  4     40-00.0 N   30-00.0 W                                  1130.6"
send m
wait_for "Q - Quit to MAIN MENU"
send q
wait_for "P - Program set-up"
quit_voyalog
