# The real voyalog under a locale with a decimal comma (de_DE.UTF-8): the list of a
# loaded voyage and the voyage file it saves are byte for byte those of the C locale.
source "$(dirname "$0")/lib.sh" "$@"
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
  echo "SKIP: no de_DE.UTF-8 locale on this system (scripts/install-deps makes one)"
  exit 77
fi
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$WORK/"
mkdir -p "$WORK/C"
cp "$SOURCE_DIR/sample/C/ATLANTIC.DAT" "$WORK/C/"

# Loads ATLANTIC under the locale, keeps its list in list.LOCALE, saves it as ATLANTIW.
load_list_save() {
  LAUNCH="LC_ALL=$1" start_program voyalog
  load_voyage atlantic
  screen_text | sed -n 1,23p > "$WORK/list.$1"
  send m
  wait_for "W - WAYPOINT LIST"
  send s
  wait_for "FILE TO SAVE:"
  send -l ATLANTIW
  send Enter
  wait_for " FILE NAME: ATLANTIW"
  send q
  wait_for "W - Waypoint file menu"
  quit_voyalog
  end_program
  mv "$WORK/C/ATLANTIW.DAT" "$WORK/saved.$1"
}

load_list_save C.UTF-8
load_list_save de_DE.UTF-8
grep -qF "18.5" "$WORK/list.de_DE.UTF-8" || fail "the list shows no speed 18.5: $(cat "$WORK/list.de_DE.UTF-8")"
cmp "$WORK/list.C.UTF-8" "$WORK/list.de_DE.UTF-8" || fail "the list differs under de_DE.UTF-8"
cmp "$WORK/saved.de_DE.UTF-8" "$SOURCE_DIR/sample/C/ATLANTIC.DAT" ||
  fail "the saved file differs from the one loaded under de_DE.UTF-8"
cmp "$WORK/saved.C.UTF-8" "$WORK/saved.de_DE.UTF-8" || fail "the saved files differ"
