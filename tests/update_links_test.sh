#!/usr/bin/env bash
# update links only the console, the record format, the set-up reader and the voyage
# file format: none of the voyage screens, menus or the leg computation is in it.
set -euo pipefail
binary=$1
symbols=$(nm -C "$binary")
status=0
for name in compute_voyage waypoint_form waypoint_file_menu load_screen save_voyage \
    list_view show_waypoint_list enter_position edit_setup set_date_time main_menu; do
  if grep -qE " [TtWw] ${name}\(" <<<"$symbols"; then
    echo "update holds $name"
    status=1
  fi
done
exit $status
