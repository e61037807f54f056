# A terminal smaller than 80x25 is told so, and a key typed meanwhile is kept: "q"
# typed at the notice asks the main menu's quit question once the terminal is large.
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$WORK/"
COLS_ROWS="60 20" start_program voyalog
wait_for "voyalog needs a terminal of 80x25;"
send q
resize 80 25
wait_for "QUIT TO DOS (Y/N) ?"
send y Enter
wait_for "exit status 0"
