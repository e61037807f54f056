#include "voyage/voyage_reset.h"

#include "shell/console.h"
#include "voyage/voyage_store.h"
#include "voyage/waypoint_entry.h"

void reset_voyage_state() {
    voyage.wp_count = 0;
    voyage.pr_index = 0;
    voyage.prev_pr_index = 0;
    voyage.req_speed_tenths.clear();
    slowdown_first = 0;
    first_rpm_leg = 0;
    auto_track = 0;
    wp_index = 0;
    key_text.clear();
    menu_mode.clear();
    entry.entry_time.clear();
    entry.entry_dist_text.clear();
    entry.lat_compact.clear();
    entry.lon_compact.clear();
}
