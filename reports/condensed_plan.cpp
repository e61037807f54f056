/*
 * Measures how far a condensed route strays from the detailed one and words the result as a note.
 * One figure is kept, with the voyage serial and a key of the route it belongs to. The note
 * appears only while both match the store, so a later change of route silences it.
 */
#include "reports/condensed_plan.h"

#include "console/console.h"
#include "platform/module_state.h"
#include "sailing/clock.h"
#include "sailing/plan_offset.h"
#include "sailing/text_forms.h"

#include <string>

namespace {

// The figure of the latest condensing: read and kept only by this file's routines.
CondensedPlanCheck &latest_check() {
    static CondensedPlanCheck check;
    return check;
}

const platform::StateReset state_reset{[] { latest_check() = {}; }};

constexpr const char *over_limit_warning = "  OVER AMVER'S 25 MI";

// Degrees go in with six decimals, so moving a waypoint or changing a track type alters the key,
// while a new speed or ETA does not.
std::string route_key() {
    std::string key;
    for (int k = 0; k <= voyage.wp_count; ++k)
        key += std::to_string(wp[k].lat_deg) + hemisphere_letter(wp[k].lat_hemi) +
               std::to_string(wp[k].lon_deg) + hemisphere_letter(wp[k].lon_hemi) +
               track_text(wp[k].track_type) + ";";
    return key;
}

bool describes_store() {
    const CondensedPlanCheck &check = latest_check();
    return check.made && check.serial == voyage_serial() && check.route == route_key();
}

// The offset is already rounded to a tenth: 25.04 is kept as 25.0 and passes, 25.1 warns.
bool over_limit() {
    return latest_check().offset > amver_offset_limit;
}

} // namespace

void check_condensed_plan(const std::vector<Waypoint> &detailed, const std::vector<int> &kept) {
    // Equal sizes mean no waypoint was removed. Returning here also keeps list_warned, so a
    // warning already given on the list is not beeped again.
    if (kept.size() == detailed.size() && describes_store()) return;
    month_length();
    const int last = static_cast<int>(detailed.size()) - 1;
    const RouteWindow window =
        route_window(detailed, last, amver_forecast_hours, voyage_month().month_hours);
    // The store already holds the merged route here, so the caller must copy the detailed one
    // before merging.
    const std::vector<Waypoint> condensed(wp.begin(), wp.begin() + voyage.wp_count + 1);
    const double offset = condensed_offset(detailed, condensed, kept, window);
    latest_check() = {true, round_tenths(static_cast<float>(offset)), voyage_serial(), route_key(),
                      false};
}

std::string condensed_plan_note() {
    if (!describes_store()) return "";
    std::string miles = tenths_text(latest_check().offset, 5, ' ');
    miles.erase(0, miles.find_first_not_of(' '));
    return "Condensed plan within " + miles + " mi of the planned track";
}

bool show_condensed_plan_note(int row, bool on_list) {
    const std::string note = condensed_plan_note();
    if (note.empty()) return false;
    print_at(row, 1, note);
    if (!over_limit()) return true;
    set_colours(colours::title);
    print_text(over_limit_warning);
    set_colours(colours::normal);
    if (!on_list || !latest_check().list_warned) beep();
    if (on_list) latest_check().list_warned = true;
    return true;
}
