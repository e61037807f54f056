# The officer's round trip in the real voyalog: the guide viewed and printed; a
# new voyage from the main menu, edited, timed and noted, printed and saved; the
# program ended and started again, the voyage loaded and found as it was.
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$SOURCE_DIR/sample/readme.doc" "$WORK/"
mkdir -p "$WORK/C/MAIL"
fake_spooler

# One waypoint of the new voyage: position, label, no time, track, final key.
waypoint() {
  answer "$1" "LONGITUDE:"
  answer "$2" "WAYPOINT LABEL:"
  answer "$3" "(GMT): DDHHMM"
  send Enter
  wait_for "TRACK TO NEXT WPT."
  answer "$4" "Continue,"
  send "$5"
}

list_rows() { screen_text | sed -n 1,23p; }
has_waypoint_count() { screen_row 2 | grep -qF " 5 Waypoints "; }

# A waypoint file menu row: the left entry (with its time) and the right one.
menu_row() { printf '%-41s%s' "$1" "$2"; }

start_program voyalog
wait_for "P - Program set-up"

# The user's guide in the pager, and back.
send h
wait_for "V - View"
send v
wait_for "User's guide for the officer"
send q
wait_gone "User's guide for the officer"
wait_for "P - Program set-up"
# ... and on the printer.
send h
wait_for "V - View"
send p
wait_for "P - Program set-up"
wait_printed 1
cmp -s "$WORK/printed.txt" "$WORK/readme.doc" || fail "the guide was not printed as it is"
rm "$WORK/printed.txt"

# A new voyage of five waypoints from the main menu.
send n
wait_for "CREATE NEW FILE"
answer "ROTTERDAM" "NAME OF ARRIVAL POINT:"
answer "NEW YORK" "LATITUDE:"
answer "51-59.0 N" "LONGITUDE:"
answer "004-02.0 E" "WAYPOINT LABEL:"
answer "MAAS CENTER" "DATE/TIME OF DEPARTURE"
send Enter
wait_for "ESTIMATED SPEED TO NEXT WPT.:"
answer "14" "TRACK TO NEXT WPT."
answer "R" "Continue, Re-enter?"
send c
wait_for "Wpt.# 1"
waypoint "51-00.0 N" "001-30.0 E" "DOVER TSS" R c
wait_for "Wpt.# 2"
waypoint "50-30.0 N" "000-30.0 E" "BEACHY HEAD" R c
wait_for "Wpt.# 3"
waypoint "49-50.0 N" "006-00.0 W" "LANDS END" G c
wait_for "Wpt.# 4"
waypoint "40-28.0 N" "073-50.0 W" "AMBROSE" R e
wait_for "Create # 5"

# Edit waypoint 3: a new label, everything else kept with Enter.
send e
wait_for "Waypoint #:"
answer 3 "LATITUDE:"
send Enter Enter
wait_for "WAYPOINT LABEL:"
answer "BISHOP ROCK" "(GMT): DDHHMM"
send Enter
wait_for "ESTIMATED SPEED TO NEXT WPT.:"
send Enter
wait_for "TRACK TO NEXT WPT."
answer "" "Continue, Enter-Exit, Re-enter?"
send e
wait_for "Create # 5"

# Insert a great-circle point before the arrival, then delete Beachy Head.
send i
wait_for "Waypoint #:"
answer 4 "LATITUDE:"
waypoint "44-00.0 N" "050-00.0 W" "CAPE RACE S" G e
wait_for "Create # 6"
send d
wait_for "DELETE WP #:"
answer 2 "Sure (Y/N) ?"
send y
wait_for "Create # 5"

# The departure time, month and speed, with the arrival zone.
send m
wait_for "W - WAYPOINT LIST"
send d
wait_for "DATE/TIME OF DEPARTURE"
answer 221200 "MONTH (1-12):"
answer 12 "ESTIMATED SPEED:"
answer 14 "ZONE DESCRIPTION NEW YORK, if not +5:"
answer "+5" "22 12:00Z"
wait_for "Create # 5"

# The required arrival time, then the chart notes.
send m
wait_for "W - WAYPOINT LIST"
send a
wait_for "ARRIVAL DATE/TIME"
answer 011800 "ZONE DESCRIPTION NEW YORK, if not +5:"
answer "" "<*> ACTUAL or REQUIRED arrival time."
send m
wait_for "W - WAYPOINT LIST"
send c
wait_for "CHART LIST, COMMENTS"
send -l "BA 1406 2675 2649 2492"
send Enter
send -l ":KEEP CLEAR OF TSS"
send Enter Enter
wait_for "Save data file (Y/N)?"
send y
wait_for "W - WAYPOINT LIST"

# Print the list, then look at it and save the voyage.
send b
wait_printed 2
grep -q $'\f' "$WORK/printed.txt" || fail "the list's print-out does not end its page"
grep -qF "WAYPOINTS: ROTTERDAM TO NEW YORK" "$WORK/printed.txt" || fail "the list was not printed"
grep -qF "BA 1406 2675 2649 2492" "$WORK/printed.txt" || fail "the chart notes were not printed"
send w
wait_for "Create # 5"
before=$(list_rows)
send m
wait_for "W - WAYPOINT LIST"
send s
wait_for "FILE TO SAVE:"
answer ROTNYC1W "Name mismatch.  OK to save (Y/N)?"
send y
wait_for " FILE NAME: ROTNYC1W"
wait_until has_waypoint_count || fail "the waypoint count is not on row 2"

expected_file=$(cat <<'EOF'
4,"ROTTERDAM","NEW YORK","238","12",0,0,0,"","+5","","",0,0,0,0,0,"01 1300 LT","238","134",""
"51-59.0 N","004-02.0 E","N","E","5159N","00402E","RL","238.1",238.1263
"221200","221200","13.4",13.38717,0,0,"","","134","MAAS CENTER",51.98333,4.033333
"51-00.0 N","001-30.0 E","N","E","5100N","00130E","RL","256.3",256.3166
"222021","","13.4",13.38717,111.7323,111.7323,"   111.7","  111.7","134","DOVER TSS",51,1.5
"49-50.0 N","006-00.0 W","N","W","4950N","00600W","GC","276.0",276.014
"231827","","13.4",13.38717,295.9125,407.6448,"   295.9","  407.6","134","BISHOP ROCK",49.83333,6
"44-00.0 N","050-00.0 W","N","W","4400N","05000W","GC","266.9",266.9161
"290938","","13.4",13.38717,1809.776,2217.421,"  1809.8"," 2217.4","134","CAPE RACE S",44,50
"40-28.0 N","073-50.0 W","N","W","4028N","07350W","RL","",0
"011800","011800","",0,1075.824,3293.245,"  1075.8"," 3293.2","","AMBROSE",40.46667,73.83334
"BA 1406 2675 2649 2492"," KEEP CLEAR OF TSS",""
EOF
)
[ "$(tr -d '\r' < "$WORK/C/ROTNYC1W.DAT")" = "$expected_file" ] ||
  fail "saved file differs: $(cat -A "$WORK/C/ROTNYC1W.DAT")"
grep -c $'\r$' "$WORK/C/ROTNYC1W.DAT" | grep -qx 12 || fail "records are not CR LF ended"

# Quit, start again, load the voyage.
send q
wait_for "W - Waypoint file menu"
quit_voyalog
end_program
start_program voyalog
wait_for "P - Program set-up"
send l
wait_for "FILE TO LOAD:"
screen_text | grep -qF "ROTNYC1W" || fail "the saved voyage is not listed"
answer rotnyc1w "Create # 5"
wait_until rows_are 1 23 "$before" || fail "the list after loading differs from the list before saving"
after=$(list_rows)

expected_list=$(cat <<'EOF'
                       WAYPOINTS: ROTTERDAM TO NEW YORK                 Month=12
WAYPT.    LAT.       LONG.      CRS    TR    SPD       DIST    TOTAL       ETA
  0 Dep 51-59.0 N  004-02.0 E  238.1   RL    13.4      111.7           22 12:00Z
  1     51-00.0 N  001-30.0 E  256.3 ! RL    13.4      295.9    111.7  22 20:21Z
  2     49-50.0 N  006-00.0 W  276.0   GC    13.4     1809.8    407.6  23 18:27Z
  3     44-00.0 N  050-00.0 W  266.9 ! GC    13.4     1075.8   2217.4  29 09:38Z
  4     40-28.0 N  073-50.0 W                                  3293.2 *01 18:00Z

================================================================================
                                            <*> ACTUAL or REQUIRED arrival time.
Leg 1 crosses land near 50-55 N 000-58 E                ETA NEW YORK 01 1300 LT
EOF
)
# Without coastline data the rhumb line over Dungeness and the great circle over
# Cape Cod are not marked (the one "no coastline data" came before this list).
if [ ! -f /usr/share/gmt-gshhg/binned_GSHHS_i.nc ]; then
  expected_list=$(sed -e 's/ ! / /' -e 's/^Leg 1 crosses land near 50-55 N 000-58 E/                                        /' <<<"$expected_list")
fi
[ "$after" = "$expected_list" ] || fail "the list differs from the expected one"

send m
wait_for " FILE NAME: ROTNYC1W"
wait_until has_waypoint_count || fail "the waypoint count is not on row 2 after loading"
expect_row 4 "$(menu_row '  A - ETA                   01 18:00Z' 'O - Slow-down waypoints')"
expect_row 7 "$(menu_row '  D - ETD/speed             22 12:00Z' 'R - RPM required')"
expect_row 8 "$(menu_row '  G - G.C. Points' 'S - Save file')"
send c
wait_for "Enter or change data (Y/N)?"
wait_line "BA 1406 2675 2649 2492"
wait_line " KEEP CLEAR OF TSS"
send n
wait_for "W - WAYPOINT LIST"
send q
wait_for "W - Waypoint file menu"
quit_voyalog
