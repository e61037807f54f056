# Slow-down planning and auto-track in the real voyalog on a clock of its own,
# started at 230854 and set forward by the test: "R" plans the slow-down of the
# set-up's schedule on a voyage with a fix, "T" switches the track status on, its
# time follows the clock's minute, and the first engine order falls due with its
# blinking text and the alarm, which rings the terminal bell on every cycle.
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$WORK/"
mkdir -p "$WORK/C/MAIL"
# North along 20 W at 14 knots: departure 221200, a fix 140 miles on at 222200.
printf '%s\r\n' \
  '4,"START","PILOT","000","12",0,0,0,"","+1","","",0,0,0,0,0,"","000","140",""' \
  '"10-00.0 N"," 20-00.0 W","N","W","1000N","02000W","RL","000.0",0' \
  '"221200","221200","14.0",14,0,0,"     0.0","    0.0","140","",10,20' \
  '"11-00.0 N"," 20-00.0 W","N","W","1100N","02000W","RL","000.0",0' \
  '"221617","","14.0",14,60,60,"    60.0","   60.0","140","",11,20' \
  '"12-20.0 N"," 20-00.0 W","N","W","1220N","02000W","RL","000.0",0' \
  '"222200","222200","14.0",14,80,140,"    80.0","  140.0","140","",12.33333,20' \
  '"13-20.0 N"," 20-00.0 W","N","W","1320N","02000W","RL","000.0",0' \
  '"230217","","14.0",14,60,200,"    60.0","  200.0","140","",13.33333,20' \
  '"15-20.0 N"," 20-00.0 W","N","W","1520N","02000W","","",0' \
  '"231051","","",0,120,320,"   120.0","  320.0","","",15.33333,20' \
  '"","",""' > "$WORK/C/NORTH.DAT"
fake_clock "2026-12-23 08:54:00"

start_program voyalog
# Every terminal bell of the program leaves a line in bells.txt.
tmux -L "$SOCKET" set-option -g monitor-bell on >/dev/null
tmux -L "$SOCKET" set-option -g bell-action any >/dev/null
tmux -L "$SOCKET" set-hook -g alert-bell "run-shell 'echo bell >> $WORK/bells.txt'"
bells() { [ -f "$WORK/bells.txt" ] && wc -l < "$WORK/bells.txt" || echo 0; }
rung() { [ "$(bells)" -ge "$1" ]; }
load_voyage north
send m
wait_for "R - RPM required"

# 14 knots at 90 RPM; manoeuvring at 40 RPM 5 miles out, arriving at the ETA.
send r
wait_for "RPM:"
answer 90 "Manuevering RPM:"
answer 40 "ARRIVAL DATE/TIME (GMT): "
answer "" "Distance from pilot station when going to manuevering speed:"
answer 5 "MENU"
wait_for "  4 [S] 15-07.9 N   20-00.0 W  000.0   RL  12.1/80"
send m
wait_for "R - RELOAD NORTH so the RPM's"

send t
wait_for "Dist. to next wayp:"
wait_for ">>> Decrease to 80 RPM in 15-07.9 N  20-00.0 W  @ 23 08:02 LT"
# The panel's time follows the clock's minute.
set_clock "2026-12-23 08:58:00"
wait_for "Time: 23 08:58 GMT"
# The plan has the first slow-down point passed at 0902 (at 14 knots from the fix
# the ship would be there at 0959): the DR keeps to the plan, and the order falls
# due at the minute the list and the panel name.
set_clock "2026-12-23 09:01:58"
wait_for "<<< DECREASE TO 80 RPM >>>"
wait_for "SPACE BAR to silence alarm"
screen_colours | sed -n 21p | grep -qF $'\e[5m' || fail "the due order does not blink"
# The alarm rings on every cycle, not once for the run of its tones.
ringing=$(bells)
wait_until rung $((ringing + 3)) || fail "the alarm rang $(($(bells) - ringing)) times"
send Space
wait_gone "SPACE BAR to silence alarm"
wait_for ">>> Decrease to 60 RPM in"
send q
wait_for "P - Program set-up"
quit_voyalog
