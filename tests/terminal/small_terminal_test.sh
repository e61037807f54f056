# A terminal smaller than 80x25 is told so; the menu appears once it is large enough.
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$WORK/"
COLS_ROWS="60 20" start_program voyalog
wait_for "voyalog needs a terminal of 80x25;"
resize 80 25
wait_for "P - Program set-up"
expect_row 11 "                       P - Program set-up"
send q
wait_for "QUIT TO DOS (Y/N) ?"
send y Enter
wait_for "exit status 0"
