// The state of the current entry, apart from the forms that fill it, so that a
// program resetting a voyage (voyroute's import) needs none of the forms.
#include "platform/module_state.h"
#include "screens/waypoint_entry.h"

EntryState &entry() {
    static EntryState state;
    return state;
}

namespace {
const platform::StateReset state_reset{[] { entry() = {}; }};
} // namespace

void reset_entry_for_new_voyage() {
    entry().wp_index = 0;
    entry().current_entry.entry_time.clear();
    entry().current_entry.entry_dist_text.clear();
    entry().current_entry.lat_compact.clear();
    entry().current_entry.lon_compact.clear();
}
