// The voyage's legs against the world's coastline, for the waypoint list: each
// leg's result is kept until the leg's ends or track type change, so the list is
// checked once per change of the route.
#pragma once

#include <string>
#include <vector>

// Whether the leg that leaves waypoint k crosses land (false without data).
bool leg_crosses_land(int k);
// "Leg 3 crosses land near 47-30 N 055-00 W" for every leg that does.
std::vector<std::string> land_notes();
// The note of the first leg that crosses land; "no coastline data" the first time
// it is asked without data, afterwards "".
std::string first_land_note();
