// What a GPS fix or a reported position tells against the plan and the reckoning:
// the offset from a planned leg (cross-track error and distance along it), set and
// drift against a DR position, course, distance and speed made good between two
// positions, and the distance along a coastal leg. On the sphere of 1' = 1 mile;
// positions in signed degrees (north and east positive), distances in miles,
// courses in degrees true 0 to 360.
#pragma once

#include "platform/coastline.h"

namespace fix_reckoning {

using platform::LatLon;

// Course and distance from a to b.
struct CourseDistance {
    double course = 0;
    double distance = 0;
};
CourseDistance rhumb_line(LatLon a, LatLon b);
CourseDistance great_circle(LatLon a, LatLon b);
// As a leg of either track sails it: the great circle or the rhumb line.
CourseDistance sailed(LatLon a, LatLon b, bool great_circle_leg);

// Where at lies from the leg from -> to: cross_track miles off it, positive to the
// right of the leg (starboard, heading along it), negative to the left; along, the
// miles from `from` to the foot of the perpendicular (negative behind from).
struct LegOffset {
    double cross_track = 0;
    double along = 0;
};
LegOffset leg_offset(LatLon from, LatLon to, LatLon at, bool great_circle_leg);

// The current that set the ship from the DR position to the fix over hours: set
// (direction it runs toward) and drift (knots); 0 and 0 for no hours.
struct SetDrift {
    double set = 0;
    double drift = 0;
};
SetDrift set_and_drift(LatLon dr, LatLon fix, double hours);

// Course, distance and speed made good from one position to the next over hours
// (speed 0 for no hours).
struct MadeGood {
    double course = 0;
    double distance = 0;
    double speed = 0;
};
MadeGood made_good(LatLon from, LatLon to, double hours);

// The distance along a coastal leg of coastal_length miles from its first waypoint
// to at: the share of the rhumb line between the waypoints that the foot of at
// lies along, of the coastal length, 0 to coastal_length.
double coastal_distance_along(LatLon from, LatLon to, LatLon at, double coastal_length);

} // namespace fix_reckoning
