/*
 * Finds which legs of the voyage cross land and words a note for each. Both the yes-or-no question
 * and the notes go through one cache, which tests a leg against the coastline only when its key
 * differs from the one stored. Edits to the route therefore need no call to clear it.
 */
#include "reports/land_legs.h"

#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "platform/platform.h"
#include "sailing/land_check.h"

#include <array>
#include <optional>

namespace {

// The checked legs: what each leg was (its ends and track type) when checked, and
// where it crosses land.
struct LandLegCache {
    struct Leg {
        std::string checked; // "" = not checked
        std::optional<platform::LatLon> near;
    };
    // Slot k belongs to the leg leaving waypoint k, so k must stay below 61.
    std::array<Leg, 61> legs;
    bool no_data_told = false;
};
// File-local: only the checks of this file (leg_crosses_land, the notes) use it.
LandLegCache cache;
const platform::StateReset state_reset{[] { cache = {}; }};

std::string leg_key(int k) {
    auto end = [](const Waypoint &w) {
        return std::to_string(w.lat_deg) + hemisphere_letter(w.lat_hemi) +
               std::to_string(w.lon_deg) + hemisphere_letter(w.lon_hemi);
    };
    return track_text(wp[k].track_type) + end(wp[k]) + end(wp[k + 1]);
}

// When a removed waypoint shifts later legs down a slot, their keys no longer match and they are
// checked again. The reference points into the cache and changes with the next check of that slot.
const std::optional<platform::LatLon> &leg_land(int k) {
    LandLegCache::Leg &leg = cache.legs[k];
    std::string key = leg_key(k);
    if (leg.checked != key) {
        const platform::Coastline *coast = platform::backend->coastline();
        leg.near =
            coast ? leg_land_crossing(*coast, wp[k], wp[k + 1], wp[k].track_type) : std::nullopt;
        leg.checked = key;
    }
    return leg.near;
}

} // namespace

bool leg_crosses_land(int k) {
    // The range test comes first because leg_land reads waypoint k + 1 and slot k unchecked.
    return k >= 0 && k < voyage.wp_count && leg_land(k).has_value();
}

std::vector<std::string> land_notes() {
    std::vector<std::string> notes;
    for (int k = 0; k < voyage.wp_count; ++k)
        if (const auto &near = leg_land(k)) notes.push_back(land_note(k, *near));
    return notes;
}

std::string first_land_note() {
    if (!platform::backend->coastline()) {
        if (cache.no_data_told) return "";
        cache.no_data_told = true;
        return no_coastline_data;
    }
    auto notes = land_notes();
    return notes.empty() ? "" : notes.front();
}
