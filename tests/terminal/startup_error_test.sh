# The real voyalog without a set-up file: the start-up error, then the end after a key.
source "$(dirname "$0")/lib.sh" "$@"
start_program voyalog
wait_for "Error.  VOYALOG.PRM - Setup file must be on default disk drive!"
send x
wait_for "exit status 1"
