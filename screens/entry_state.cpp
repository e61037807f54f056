// The state of the current entry, apart from the forms that fill it, so that a
// program resetting a voyage (voyroute's import) needs none of the forms.
#include "platform/module_state.h"
#include "screens/waypoint_entry.h"

WaypointEntry current_entry;
Recompute entry_changes = Recompute::nothing;
int wp_index = 0;

namespace {
const platform::StateReset state_reset{[] {
    current_entry = {};
    entry_changes = Recompute::nothing;
    wp_index = 0;
}};
} // namespace

void reset_entry_for_new_voyage() {
    wp_index = 0;
    current_entry.entry_time.clear();
    current_entry.entry_dist_text.clear();
    current_entry.lat_compact.clear();
    current_entry.lon_compact.clear();
}
