# voyalog is interactive: started with its standard input or output not a terminal
# it says which and ends at once with status 2, whatever waits on the input (an
# endless /dev/zero is never read), and draws nothing into a file it is given as
# output. update takes keys handed over on its input (at most 64 KiB of an endless
# one) and then runs on the terminal.
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$WORK/"
REDIRECT="< /dev/zero" start_program voyalog
wait_line "voyalog: standard input is not a terminal; start voyalog in a terminal of 80x25"
wait_for "exit status 2"
end_program
REDIRECT="> screen.txt" start_program voyalog
wait_line "voyalog: standard output is not a terminal; start voyalog in a terminal of 80x25"
wait_for "exit status 2"
[ ! -s "$WORK/screen.txt" ] || fail "voyalog wrote into its output file"
end_program
REDIRECT="< /dev/zero" start_program update
wait_for "FILE NAME TO LOAD & RESAVE (UPDATE):"
send Enter
wait_for "exit status 0"
