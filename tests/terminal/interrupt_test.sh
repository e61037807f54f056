# Ctrl-C ends the child that has the terminal (here a pager that waits), never
# voyalog: the main menu comes back, Ctrl-C at voyalog's own screens does nothing,
# and the program still ends only through its quit question.
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$SOURCE_DIR/sample/readme.doc" "$WORK/"
mkdir -p "$WORK/bin"
printf '#!/bin/sh\necho "FAKE PAGER ON $1"\nexec sleep 60\n' > "$WORK/bin/less"
chmod +x "$WORK/bin/less"
export PATH="$WORK/bin:$PATH"

start_program voyalog
wait_for "P - Program set-up"
send h
wait_for "V - View"
send v
wait_for "FAKE PAGER ON"
send C-c
wait_gone "FAKE PAGER ON"
wait_for "P - Program set-up"
send C-c
send C-'\'
quit_voyalog
