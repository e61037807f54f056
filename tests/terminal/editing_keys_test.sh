# Editing keys in a typed line of the real voyalog: tmux sends Home and End as
# ESC [1~ and ESC [4~, which the xterm entry of the terminal database does not
# name; they are keys all the same, never the text "[1~" in an AMVER message.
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
send -l "ice"
send Home End
send -l " class"
send Enter
wait_for "Print, Save ,Email ?"
[ "$(screen_row 1)" = "REMARKS (AMVER \`X' line): ice class" ] || fail "row 1 is '$(screen_row 1)'"
send -l s
send Enter
wait_for "File name:"
send -l keys
send Enter
wait_for "Strike any key !"
grep -qx $'X/ICE CLASS//\r' "$WORK/C/MAIL/KEYS.DAT" || fail "X line: $(grep -a '^X/' "$WORK/C/MAIL/KEYS.DAT")"
send x
wait_for "K - AMVER arrival message"
send q
wait_for "P - Program set-up"
quit_voyalog
