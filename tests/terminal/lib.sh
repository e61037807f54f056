# Helpers of the terminal tests: the real binaries in tmux at 80x25, waiting for
# screen states (never for fixed times).
# Usage: source lib.sh BINDIR SOURCEDIR
set -euo pipefail
BIN_DIR=$1
SOURCE_DIR=$2
SOCKET="voyalog-test-$$"
SESSION=t
WORK=$(mktemp -d /tmp/voyalog-term-XXXXXX)
trap 'tmux -L "$SOCKET" kill-server 2>/dev/null || true; rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*"; echo "--- screen ---"; screen_text || true; exit 1; }

# Starts a program of BIN_DIR in WORK inside a detached session (80x25 unless
# COLS_ROWS="W H" is given; through the command LAUNCH when it is set).
start_program() {
  local size=(${COLS_ROWS:-80 25})
  tmux -L "$SOCKET" -f /dev/null new-session -d -s "$SESSION" -x "${size[0]}" -y "${size[1]}" \
    "cd '$WORK' && env TERM=xterm-256color LANG=C.UTF-8 ${LAUNCH:-} '$BIN_DIR/$1'; echo \"exit status \$?\"; sleep 30"
  tmux -L "$SOCKET" set-option -t "$SESSION" status off >/dev/null
  tmux -L "$SOCKET" set-option -t "$SESSION" window-size manual >/dev/null
}

resize() { tmux -L "$SOCKET" resize-window -t "$SESSION" -x "$1" -y "$2"; }

screen_text() { tmux -L "$SOCKET" capture-pane -p -t "$SESSION"; }
screen_row() { screen_text | sed -n "${1}p"; }

# Waits up to 15 s for a fixed text to appear on the screen.
wait_for() {
  local i
  for ((i = 0; i < 300; i++)); do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "timed out waiting for: $1"
}

# Waits until a text is no longer on the screen.
wait_gone() {
  local i
  for ((i = 0; i < 300; i++)); do
    screen_text | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "timed out waiting for the screen to lose: $1"
}

send() { tmux -L "$SOCKET" send-keys -t "$SESSION" "$@"; }
expect_row() { [ "$(screen_row "$1")" = "$2" ] || fail "row $1 is '$(screen_row "$1")', expected '$2'"; }

# The screen with its colours as escape sequences.
screen_colours() { tmux -L "$SOCKET" capture-pane -e -p -t "$SESSION"; }
