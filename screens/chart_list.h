// The chart list and comments screen: the voyage's three free-text notes, changed
// on a working copy that reaches chart_notes only after "Save data file (Y/N)?".
#pragma once

#include <array>
#include <string>

struct NotesEdit {
    // The working copy of chart_notes while the screen runs.
    std::array<std::string, 3> new_chart_notes;
    // Set when an entry was typed or deleted.
    bool notes_changed = false;
};
NotesEdit &notes_edit();

// Longest note kept: three screen rows.
constexpr std::size_t max_chart_note = 240;

// The screen of the waypoint file menu's "C"; returns to that menu.
void edit_chart_notes();
