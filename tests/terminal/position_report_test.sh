# The noon position report in the real voyalog: typed on a loaded voyage, shown in
# the list as its "{P}" row, its slip printed through the spooler and the AMVER
# position report saved as a file; slip and file compared byte for byte.
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$WORK/"
mkdir -p "$WORK/C/MAIL"
cp "$SOURCE_DIR/sample/C/ATLANTIC.DAT" "$WORK/C/"
fake_spooler

start_program voyalog
load_voyage atlantic
send m
wait_for "P - Position Report"

send p
wait_for "NAME or TIME of Position Report ?"
answer "NOON 23 DEC" "GMT DATE/TIME of position: DDHHMM"
answer 231200 "LATITUDE:"
expect_row 8 "DR position: 49-11.7 N   17-48.9 W"
answer "49-10" "LONGITUDE:"
answer "17-50" "TODAY'S DATE:"
answer "23 DEC" "VOYAGE #, (if not 26W1):"
answer "" "REMARKS:"
answer "FINE WEATHER" "WATCH OFFICER:"
answer "2/O" "Enter ,Re-enter ? (Remember to SAVE file!)"
send e
wait_for "{P} POSITION REPORT"
expected_rows=$(cat <<'EOF'
  1     49-30.0 N   15-00.0 W  260.8   GC    18.5      112.6    332.5  23 05:56Z
  2 {P} 49-10.0 N   17-50.0 W  259.7   GC    18.5      504.1    445.0  23 12:00Z
  3     47-00.0 N   30-00.0 W  252.5   GC    18.5      692.4    949.1  24 15:11Z
EOF
)
wait_until rows_are 4 6 "$expected_rows" || fail "the rows around the report differ"

# The slip: six copies, one job.
send m
wait_for "Z - Print POSITION report slip"
send z
wait_printed 1
cat > "$WORK/block.txt" <<'EOF'
     Oceanic Carriers Ltd                        Oceanic Carriers Ltd
         NOON 23 DEC                                 NOON 23 DEC

DATE: 23 DEC     VOYAGE: 26W1               DATE: 23 DEC      VOYAGE: 26W1
SHIP: MV NORTHERN STAR                      SHIP: MV NORTHERN STAR
LATITUDE............  49-10.0 N             LATITUDE............  49-10.0 N
LONGITUDE...........  17-50.0 W             LONGITUDE...........  17-50.0 W
COURSE.............. 260                    COURSE.............. 260
DISTANCE............ 445 MILES              DISTANCE............ 445 MILES
AVERAGE SPEED....... 18.54 KNOTS            AVERAGE SPEED....... 18.54 KNOTS
STEAMING TIME....... 24 H  0 M              STEAMING TIME....... 24 H  0 M
TOTAL DISTANCE...... 445 MILES              TOTAL DISTANCE...... 445 MILES
TOTAL AVERAGE SPEED. 18.54 KNOTS            TOTAL AVERAGE SPEED. 18.54 KNOTS
TOTAL STEAMING TIME. 24 H  0 M              TOTAL STEAMING TIME. 24 H  0 M
DISTANCE TO GO...... 2514 MILES             DISTANCE TO GO...... 2514 MILES
SPEED REQUIRED...... 18.54 KNOTS            SPEED REQUIRED...... 18.54 KNOTS
E.T.A............... 28 2235 LT             E.T.A............... 28 2235 LT
REMARKS: FINE WEATHER                       REMARKS: FINE WEATHER
WATCH OFFICER....... 2/O                    WATCH OFFICER....... 2/O

EOF
for i in 1 2 3; do cat "$WORK/block.txt"; done > "$WORK/expected.txt"
printf '\f\n' >> "$WORK/expected.txt"
sed 's/$/\r/' "$WORK/expected.txt" > "$WORK/expected_crlf.txt"
cmp -s "$WORK/printed.txt" "$WORK/expected_crlf.txt" || fail "the slip differs: $(diff "$WORK/printed.txt" "$WORK/expected_crlf.txt")"

# The AMVER position report from the stored report, saved as a message file.
send m
wait_for "REMARKS (AMVER \`X' line):"
send Enter
wait_for "Print, Save ,Email ?"
send -l s
send Enter
wait_for "File name:"
send -l noon
send Enter
wait_for "Strike any key !"
expected=$(printf '%s\r\n' "AMVER/PR//" "A/MV NORTHERN STAR/ABCD1//" "B/231200Z//" \
  "C/4910N/01750W//" "E/260//" "F/185//" "M/NMN NMF//"; echo .)
[ "$(cat "$WORK/C/MAIL/NOON.DAT"; echo .)" = "$expected" ] ||
  fail "NOON.DAT differs: $(od -c "$WORK/C/MAIL/NOON.DAT" | head -20)"
send x
wait_for "Z - Print POSITION report slip"
[ "$(wc -l < "$WORK/jobs.txt")" -eq 1 ] || fail "the slip went to the spooler as $(wc -l < "$WORK/jobs.txt") jobs"
send q
wait_for "W - Waypoint file menu"
quit_voyalog
