// The ship's own position from the GPS, as the screens use it: the fix that stands
// for a report time, its position in the program's texts, and the line that shows
// it beside the DR (cross-track error and distance to go on the DR's leg, course
// and speed over ground). Without a receiver there is never a fix.
#pragma once

#include "platform/gps.h"
#include "sailing/dr_position.h"
#include "screens/position_entry.h"

#include <optional>
#include <string>

// A fix is fresh while less than this old.
constexpr double fresh_fix_seconds = 10;
// A fix stands for a report time no farther from it than this.
constexpr int fix_window_seconds = 60;
// A fix farther than this from the DR is named so beside it.
constexpr double far_from_dr_miles = 100;

// The latest fix while it is fresh and has a position.
std::optional<platform::GpsFix> fresh_gps_fix();
// The fix of DDHHMM time t (at its minute's 0 seconds): of the fixes held and the
// latest, the one nearest t within fix_window_seconds; the latest only while fresh.
std::optional<platform::GpsFix> gps_fix_for(const std::string &t);

// "GPS 12:00:03".
std::string gps_label(const platform::GpsFix &fix);
// The fix's position as typed coordinates would give it.
EnteredPosition gps_entered_position(const platform::GpsFix &fix);
// The present position (cur_lat_text, cur_lon_text) in signed degrees; nullopt
// when there is none (beyond the arrival, unknown).
std::optional<platform::LatLon> present_lat_lon();
// Miles from the present position (the DR) to the fix; nullopt without one.
std::optional<double> miles_from_dr(const platform::GpsFix &fix);

// "GPS 12:00:03 50-01.2 N 008-15.3 W XTE 0.4R (3)123.4mi COG 045 SOG 12.1": the
// cross-track error and the distance to the next waypoint on the DR's leg (none
// beyond the arrival or on a coastal leg's cross-track), course and speed over
// ground when the receiver gives them. At most 77 characters.
std::string gps_line(const platform::GpsFix &fix, const DrPosition &dr);
