/*
 * Holds the one voyage as globals, with the menu and plan state behind accessors, and provides the
 * ways to empty, copy out and put back that data. Clearing the voyage goes through
 * reset_store_for_new_voyage, so it also counts as a voyage begun. The remaining functions turn
 * track types and hemispheres into their letters and back.
 */
#include "data/voyage_store.h"

#include "platform/module_state.h"

VoyageHeader voyage;
std::array<Waypoint, waypoint_slots> wp;
std::array<std::string, 3> chart_notes;
std::string working_file;

MenuState &menu_state() {
    static MenuState state;
    return state;
}

PlanState &plan_state() {
    static PlanState state;
    return state;
}

namespace {
unsigned voyages_begun = 0;
// Unlike clear_voyage_data, this also empties working_file and sets the count back to 0.
const platform::StateReset state_reset{[] {
    voyage = {};
    wp = {};
    chart_notes = {};
    working_file.clear();
    menu_state() = {};
    plan_state() = {};
    voyages_begun = 0;
}};
} // namespace

void reset_store_for_new_voyage() {
    ++voyages_begun;
    voyage.wp_count = 0;
    voyage.pr_index = 0;
    voyage.prev_pr_index = 0;
    voyage.req_speed_tenths.clear();
    plan_state() = {};
    menu_state() = {};
}

unsigned voyage_serial() {
    return voyages_begun;
}

void clear_voyage_data() {
    voyage = {};
    wp = {};
    chart_notes = {};
    reset_store_for_new_voyage();
}

StoreContents store_contents() {
    // The order must match the members of StoreContents; the menu state is not part of the copy.
    return {voyage, wp, chart_notes, working_file, plan_state()};
}

// The voyage count is not wound back, so voyage_serial differs from its value at the copy if a
// voyage was begun in between.
void restore_store(const StoreContents &contents) {
    voyage = contents.header;
    wp = contents.points;
    chart_notes = contents.notes;
    working_file = contents.file;
    plan_state() = contents.plan;
}

std::string track_text(TrackType type) {
    switch (type) {
    case TrackType::none: return "";
    case TrackType::rhumb_line: return "RL";
    case TrackType::great_circle: return "GC";
    case TrackType::coastal: return "CO";
    }
    return "";
}

// The match is exact, so "rl" or "RL " gives none.
TrackType track_of(std::string_view text) {
    if (text == "RL") return TrackType::rhumb_line;
    if (text == "GC") return TrackType::great_circle;
    if (text == "CO") return TrackType::coastal;
    return TrackType::none;
}

Hemisphere hemisphere_of(std::string_view letter) {
    if (letter == "N") return Hemisphere::north;
    if (letter == "S") return Hemisphere::south;
    if (letter == "E") return Hemisphere::east;
    if (letter == "W") return Hemisphere::west;
    return Hemisphere::other;
}

std::string hemisphere_letter(Hemisphere hemisphere) {
    switch (hemisphere) {
    case Hemisphere::other: return "";
    case Hemisphere::north: return "N";
    case Hemisphere::south: return "S";
    case Hemisphere::east: return "E";
    case Hemisphere::west: return "W";
    }
    return "";
}
