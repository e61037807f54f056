// The round trip of voyroute on any bytes taken as a voyage file: a voyage that
// export takes is written as RTZ and as GPX, the RTZ keeps the rules of the RTZ 1.1
// schema, and import takes both routes back with every waypoint.
#pragma once

#include <string>

// What went wrong in the round trip of the voyage in bytes; "" when nothing did
// (also when the bytes are no voyage or export refuses it).
std::string route_round_trip_fault(const std::string &bytes);
