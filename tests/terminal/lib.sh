# Helpers of the terminal tests: the real binaries in tmux at 80x25, waiting for
# screen states (never for fixed times).
# Usage: source lib.sh BINDIR SOURCEDIR
set -euo pipefail
BIN_DIR=$1
SOURCE_DIR=$2
SESSION=t
WORK=$(mktemp -d /tmp/voyalog-term-XXXXXX)
# Named for the unique work folder: a server left by a test that was killed is
# never taken for this test's one.
SOCKET=${WORK##*/}
# How long a wait may take, in seconds: generous, for a loaded machine running the
# sanitizer build; a passing test never waits that long.
WAIT_LIMIT=${WAIT_LIMIT:-60}
trap 'tmux -L "$SOCKET" kill-server 2>/dev/null || true; rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*"; echo "--- screen ---"; screen_text || true; exit 1; }

# Starts a program of BIN_DIR in WORK inside a detached session (80x25 unless
# COLS_ROWS="W H" is given; terminal type TERM_TYPE, else xterm-256color; through
# the command LAUNCH when it is set; its standard streams redirected as REDIRECT
# says, such as "< FILE"). The server outlives its sessions, so that a session
# ended with end_program never takes with it the server the next start_program
# is talking to.
start_program() {
  local size=(${COLS_ROWS:-80 25})
  tmux -L "$SOCKET" -f /dev/null new-session -d -s "$SESSION" -x "${size[0]}" -y "${size[1]}" \
    "cd '$WORK' && env TERM=${TERM_TYPE:-xterm-256color} LANG=C.UTF-8 ${LAUNCH:-} '$BIN_DIR/$1' ${REDIRECT:-}; echo \"exit status \$?\"; sleep 30" \; \
    set-option -g exit-empty off \; \
    set-option -t "$SESSION" status off \; \
    set-option -t "$SESSION" window-size manual >/dev/null
}

# Ends the session of start_program (the program in it has ended).
end_program() { tmux -L "$SOCKET" kill-session -t "$SESSION"; }

resize() { tmux -L "$SOCKET" resize-window -t "$SESSION" -x "$1" -y "$2"; }

screen_text() { tmux -L "$SOCKET" capture-pane -p -t "$SESSION"; }
screen_row() { screen_text | sed -n "${1}p"; }

# Waits up to WAIT_LIMIT seconds until a check passes.
wait_until() {
  local end=$((SECONDS + WAIT_LIMIT))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.05
  done
}

on_screen() { screen_text 2>/dev/null | grep -qF -- "$1"; }
off_screen() { ! on_screen "$1"; }
line_on_screen() { screen_text 2>/dev/null | grep -qxF -- "$1"; }
row_is() { [ "$(screen_row "$1" 2>/dev/null)" = "$2" ]; }
rows_are() { [ "$(screen_text 2>/dev/null | sed -n "$1,$2p")" = "$3" ]; }

# Waits for a fixed text to appear on the screen.
wait_for() { wait_until on_screen "$1" || fail "timed out waiting for: $1"; }

# Waits for a whole row to read as given, wherever it is.
wait_line() { wait_until line_on_screen "$1" || fail "no row reads: $1"; }

# Waits until a text is no longer on the screen.
wait_gone() { wait_until off_screen "$1" || fail "timed out waiting for the screen to lose: $1"; }

send() { tmux -L "$SOCKET" send-keys -t "$SESSION" "$@"; }

# Types an answer (none: Enter alone) and waits for what it brings.
answer() {
  [ -z "$1" ] || send -l "$1"
  send Enter
  wait_for "$2"
}

# From the main menu: Q, the quit question answered Y, and the program's end (status 0).
quit_voyalog() {
  send q
  wait_for "QUIT TO DOS (Y/N) ?"
  send y Enter
  wait_for "exit status 0"
}

# From the main menu, loads voyage file NAME and waits for its waypoint list.
load_voyage() {
  wait_for "P - Program set-up"
  send l
  wait_for "FILE TO LOAD:"
  answer "$1" "Create #"
}

# Waits for a row to read as given (a screen may reach the terminal in parts).
expect_row() {
  wait_until row_is "$1" "$2" || fail "row $1 is '$(screen_row "$1")', expected '$2'"
}

# The screen with its colours as escape sequences.
screen_colours() { tmux -L "$SOCKET" capture-pane -e -p -t "$SESSION"; }

# The printer: a spooler on the PATH that keeps what it is sent in printed.txt and
# counts each job it has finished in jobs.txt.
fake_spooler() {
  mkdir -p "$WORK/bin"
  printf '#!/bin/sh\ncat >> "%s/printed.txt"\necho job >> "%s/jobs.txt"\n' "$WORK" "$WORK" > "$WORK/bin/lp"
  chmod +x "$WORK/bin/lp"
  export PATH="$WORK/bin:$PATH"
}
jobs_done() { [ "$( (cat "$WORK/jobs.txt" 2>/dev/null || true) | wc -l)" -ge "$1" ]; }
# Waits until the spooler has finished N jobs in all.
wait_printed() { wait_until jobs_done "$1" || fail "the spooler finished fewer than $1 jobs"; }

# A clock of its own for the program (libfaketime changes only the clock of the
# process it is loaded into): LAUNCH starts the program on it, set_clock sets it
# to a UTC time "YYYY-MM-DD hh:mm:ss", from which it runs on at the real rate.
# The steady clock and sleeps stay real.
fake_clock() {
  local library
  library=$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketime\.so\.1$' | head -1)
  [ -n "$library" ] || { echo "FAIL: libfaketime is missing (scripts/install-deps)"; exit 1; }
  set_clock "$1"
  # The preloaded library is one a sanitizer build must be told to accept.
  LAUNCH="TZ=UTC ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
  LAUNCH+=" FAKETIME_TIMESTAMP_FILE='$WORK/clock.txt' FAKETIME_NO_CACHE=1"
  LAUNCH+=" FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD='$library'"
}
set_clock() {
  local offset=$(($(date -ud "$1" +%s) - $(date +%s)))
  printf '%+d\n' "$offset" > "$WORK/clock.tmp"
  mv "$WORK/clock.tmp" "$WORK/clock.txt"
}
