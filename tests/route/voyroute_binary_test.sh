#!/usr/bin/env bash
# The installed form of voyroute: the real binary on real files, including inputs
# that are no plain files (a folder, a pipe, an endless device), which must be
# refused at once rather than read.
# Usage: voyroute_binary_test.sh VOYROUTE SOURCEDIR
set -euo pipefail
VOYROUTE=$1
SOURCE_DIR=$2
WORK=$(mktemp -d /tmp/voyroute-test-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cp -r "$SOURCE_DIR/sample/." "$WORK/"
cd "$WORK"

fail() { echo "FAIL: $*"; exit 1; }

"$VOYROUTE" --help | grep -q '^Usage: voyroute export' || fail "--help"
"$VOYROUTE" export C/ATLANTIC.DAT atlantic.rtz >/dev/null || fail "export"
if command -v xmllint >/dev/null; then xmllint --noout atlantic.rtz || fail "not well-formed"; fi
grep -q 'vesselName="MV NORTHERN STAR"' atlantic.rtz || fail "vessel name"
"$VOYROUTE" import atlantic.rtz atlantiw >/dev/null || fail "import"
[ -f C/ATLANTIW.DAT ] || fail "no C/ATLANTIW.DAT"
! ls C/*.tmp 2>/dev/null || fail "temporary file left"

mkfifo pipe.rtz
for input in C pipe.rtz /dev/zero; do
  status=0
  message=$(timeout 10 "$VOYROUTE" import "$input" PIPED 2>&1) || status=$?
  [ "$status" = 1 ] || fail "$input: status $status"
  [ "$message" = "voyroute: $input: cannot be read (no such file, or no plain file)" ] ||
    fail "$input: $message"
done
[ ! -e C/PIPED.DAT ] || fail "PIPED.DAT written"

# A broken encoding: one line from voyroute and nothing from the XML library.
printf '<?xml version="1.0" encoding="UTF-16"?>\n<route/>' >bad.rtz
status=0
message=$("$VOYROUTE" import bad.rtz BAD 2>&1) || status=$?
[ "$status" = 1 ] || fail "bad encoding: status $status"
[ "$(printf '%s\n' "$message" | wc -l)" = 1 ] || fail "bad encoding: $message"
case "$message" in "voyroute: bad.rtz: line "*) ;; *) fail "bad encoding: $message" ;; esac
echo "voyroute binary: ok"
