// The condensed sail plan against the planned track: AMVER predicts the ship's
// position from the turning points of her sail plan and asks for it within 25
// miles over the next 48 hours. Condensing works out, before the detailed route
// is replaced, how far the condensed route strays from it over the 48 hours from
// the departure (the whole route without times); the list shown afterwards and
// the departure message's screen say so while the voyage in the store is that
// condensed route.
#pragma once

#include "data/voyage_store.h"

#include <string>
#include <vector>

constexpr float amver_offset_limit = 25;   // miles
constexpr float amver_forecast_hours = 48; // hours after the departure checked

// The figure of the latest condensing, and the condensed route it describes.
struct CondensedPlanCheck {
    bool made = false;
    float offset = 0;         // miles, to the tenth
    unsigned serial = 0;      // voyage_serial() of the voyage condensed
    std::string route;        // the condensed route's ends and track types
    bool list_warned = false; // the list has beeped its warning
};

// After condensing: detailed is the route before (waypoints 0 .. its arrival),
// kept the index there of each waypoint of the store's condensed route. A
// condensing that removed nothing keeps the figure the route already has.
void check_condensed_plan(const std::vector<Waypoint> &detailed, const std::vector<int> &kept);

// "Condensed plan within 28.3 mi of the planned track", "" while the store holds
// no route the figure describes.
std::string condensed_plan_note();

// The note at row from column 1, a figure over the limit followed by its warning
// in title colours and a beep (on the list only the first time it is shown);
// false when there is no note.
bool show_condensed_plan_note(int row, bool on_list);
