# The officer's round trip in the real voyalog: a new voyage from the main menu,
# edited, timed and noted, printed and saved; the program ended and started again,
# the voyage loaded and found as it was.
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$SOURCE_DIR/sample/readme.doc" "$WORK/"
mkdir -p "$WORK/C/MAIL" "$WORK/bin"
# The printer: a spooler that keeps what it is sent.
printf '#!/bin/sh\ncat >> "%s/printed.txt"\n' "$WORK" > "$WORK/bin/lp"
chmod +x "$WORK/bin/lp"
export PATH="$WORK/bin:$PATH"

# Types one answer and waits for the next question.
answer() {
  send -l "$1"
  send Enter
  wait_for "$2"
}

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

start_program voyalog
wait_for "P - Program set-up"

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
send Enter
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
answer "BA 1406 2675 2649 2492" "↓"
answer ":KEEP CLEAR OF TSS" "Save data file (Y/N)?"
send -l "" # the third entry is left empty
send Enter
send y
wait_for "W - WAYPOINT LIST"

# Print the list, then look at it and save the voyage.
send b
for ((i = 0; i < 300; i++)); do
  grep -qF "BA 1406 2675 2649 2492" "$WORK/printed.txt" 2>/dev/null && break
  sleep 0.05
done
grep -qF "ROTTERDAM" "$WORK/printed.txt" || fail "the list was not printed"
send w
wait_for "Create # 5"
before=$(list_rows)
send m
wait_for "W - WAYPOINT LIST"
send s
wait_for "FILE TO SAVE:"
answer ROTNYC1W "Name mismatch.  OK to save (Y/N)?"
send y
wait_for " FILE NAME: ROTNYC1W "
expect_row 2 "    $(screen_row 2 | cut -c5-14)                    5 Waypoints                    $(screen_row 2 | cut -c67-74)"

expected_file=$(cat <<'EOF'
EOF
)
[ "$(tr -d '\r' < "$WORK/C/ROTNYC1W.DAT")" = "$expected_file" ] ||
  fail "saved file differs: $(cat -A "$WORK/C/ROTNYC1W.DAT")"
grep -c $'\r$' "$WORK/C/ROTNYC1W.DAT" | grep -qx 14 || fail "records are not CR LF ended"

# Quit, start again, load the voyage.
send q
wait_for "W - Waypoint file menu"
send q
wait_for "QUIT TO DOS (Y/N) ?"
send y Enter
wait_for "exit status 0"
tmux -L "$SOCKET" kill-session -t t
start_program voyalog
wait_for "P - Program set-up"
send l
wait_for "FILE TO LOAD:"
screen_text | grep -qF "ROTNYC1W" || fail "the saved voyage is not listed"
answer rotnyc1w "Create # 5"
after=$(list_rows)
[ "$after" = "$before" ] || fail "the list after loading differs from the list before saving"

expected_list=$(cat <<'EOF'
EOF
)
[ "$after" = "$expected_list" ] || fail "the list differs from the expected one"

send m
wait_for " FILE NAME: ROTNYC1W "
send c
wait_for "Enter or change data (Y/N)?"
screen_text | grep -qxF "BA 1406 2675 2649 2492" || fail "chart note 1 lost"
screen_text | grep -qxF " KEEP CLEAR OF TSS" || fail "chart note 2 lost"
send n
wait_for "W - WAYPOINT LIST"
send q
wait_for "W - Waypoint file menu"
send q
wait_for "QUIT TO DOS (Y/N) ?"
send y Enter
wait_for "exit status 0"
