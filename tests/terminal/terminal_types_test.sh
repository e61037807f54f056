# The terminal types of the bridge consoles all give a usable screen: the Linux
# console (8 colours), xterm and screen with 256 colours, and a monochrome vt100,
# where the coloured bars (the menu box, the banner) are in reverse video.
source "$(dirname "$0")/lib.sh" "$@"
cp "$SOURCE_DIR/sample/VOYALOG.PRM" "$WORK/"
for type in linux xterm-256color screen-256color vt100; do
  SESSION=$type
  TERM_TYPE=$type start_program voyalog
  wait_for "P - Program set-up"
  expect_row 11 "                       P - Program set-up"
  screen_row 4 | grep -qF "VOYALOG - VOYAGE PLANNING AND SHIP REPORTING" || fail "$type: no banner"
  if [ "$type" = vt100 ]; then
    screen_colours | sed -n 11p | grep -qF $'\e[7m' || fail "vt100: menu box not in reverse video"
    screen_colours | sed -n 4p | grep -qF $'\e[7m' || fail "vt100: banner not in reverse video"
    screen_colours | sed -n 3p | grep -qF $'\e[7m' && fail "vt100: the clock row is in reverse video"
    screen_colours | grep -qE $'\e\\[(3|4)[0-7]m' && fail "vt100: colours sent to a monochrome terminal"
  else
    screen_colours | sed -n 11p | grep -qF $'\e[41m' || fail "$type: menu box not on red"
  fi
  quit_voyalog
done
