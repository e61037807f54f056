/*
 * Asks for a time, runs the dead reckoning to it and prints the position beside the question, with
 * its basis and any matching GPS fix below. The loop goes on to a new question after each result
 * or refused time, and an empty answer leaves the screen.
 */
#include "screens/dr_screen.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "sailing/dr_position.h"
#include "sailing/sailing.h"
#include "screens/clock_screen.h"
#include "screens/gps_position.h"

#include <string>

namespace {

// "Based on: 231200 FIX, RL crs 045.3, spd 12.45 kts"; only the basis while nothing was run.
std::string basis_line(const DrPosition &dr) {
    std::string line = "Based on: " + dr.dr_basis_text;
    // With no distance run there is no leg to describe, so wp is not looked up.
    if (dr.dist_run == 0) return line;
    const Waypoint &base = wp[dr.base_index];
    line += ", ";
    if (base.track_type == TrackType::great_circle) line += "initial ";
    // A coastal leg has no course of its own, as in the list.
    const std::string course = base.track_type == TrackType::coastal ? "VAR" : base.course_text;
    return line + track_text(base.track_type) + " crs " + course + ", spd " + dr.dr_speed_text +
           " kts";
}

} // namespace

void dr_screen() {
    show_screen_title(32, " DR POSITION ");
    for (;;) {
        print_line();
        print_line("DATE/TIME (GMT): DDHHMM");
        const int r = cursor_row() - 1;
        // Column 18 is where the printed DDHHMM begins, so the typed digits cover it.
        locate(r, 18);
        std::string time = input_line();
        if (time.empty()) return;
        validate_ddhhmm(time);
        if (clock_state().date_time_error == "E") continue;
        DrPosition dr = dr_on_track(time);
        // The position is read from present_position, not from dr, so dr_on_track has to run
        // first.
        print_at(r, 32,
                 "POSITION: " + present_position().lat_text + "  " + present_position().lon_text);
        locate(r + 1, 1);
        if (!dr.dr_basis_text.empty()) print_line(basis_line(dr));
        if (auto fix = gps_fix_for(time)) print_line(gps_line(*fix, dr));
    }
}
