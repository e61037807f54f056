# The AMVER messages in the real voyalog: a loaded voyage's sail plan with remarks
# typed in small letters (and letters beyond ASCII, sent in their ASCII form) sent
# as an e-mail file named in small letters, and the arrival report saved; both
# files compared byte for byte.
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$WORK/"
mkdir -p "$WORK/C/MAIL"
cp "$SOURCE_DIR/sample/C/ATLANTIC.DAT" "$WORK/C/"

start_program voyalog
load_voyage atlantic
send m
wait_for "M - AMVER departure message"

send m
wait_for "REMARKS (AMVER \`X' line):"
send -l "ice class 1a Ärger über 5°C ß é"
wait_for "ice class 1a Arger uber 5C ss e"
send Enter
wait_for "Print, Save ,Email ?"
send -l e
send Enter
wait_for "File name:"
send -l noon
send Enter
wait_for "Strike any key !"
wait_line "X/ICE CLASS 1A ARGER UBER 5C SS E//"
expected=$(printf '%s\r\n' "123456," "654321+" "AMVER/SP//" "A/MV NORTHERN STAR/ABCD1//" \
  "B/221200Z//" "E/269//" "F/183//" "G/BISHOP ROCK/4952N/00627W//" \
  "I/NEW YORK/4028N/07350W/290537Z//" "L/GC/185/4930N/01500W/230558Z//" \
  "L/GC/185/4700N/03000W/241518Z//" "L/GC/185/4230N/04500W/260444Z//" \
  "L/GC/185/4030N/06000W/271741Z//" "L/RL/185/4025N/06930W/281714Z//" "L/RL/160//" \
  "M/NMN NMF//" "X/ICE CLASS 1A ARGER UBER 5C SS E//"; echo .)
[ "$(cat "$WORK/C/MAIL/NOON.DAT"; echo .)" = "$expected" ] || fail "NOON.DAT differs: $(od -c "$WORK/C/MAIL/NOON.DAT" | head -20)"
send x
wait_for "K - AMVER arrival message"

send k
wait_for "ARRIVAL TIME (GMT): 290537"
send -l 290610
send Enter
wait_for "Print, Save ,Email ?"
send -l s
send Enter
wait_for "File name:"
send -l arrived
send Enter
wait_for "Strike any key !"
expected=$(printf '%s\r\n' "AMVER/FR//" "A/MV NORTHERN STAR/ABCD1//" "K/NEW YORK/4028N/07350W/290610Z//"; echo .)
[ "$(cat "$WORK/C/MAIL/ARRIVED.DAT"; echo .)" = "$expected" ] || fail "ARRIVED.DAT differs"
[ "$(ls "$WORK/C/MAIL")" = "$(printf 'ARRIVED.DAT\nNOON.DAT')" ] || fail "other files in C/MAIL: $(ls "$WORK/C/MAIL")"
send x
wait_for "K - AMVER arrival message"
send q
wait_for "P - Program set-up"
quit_voyalog
