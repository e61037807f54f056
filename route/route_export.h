// A voyage as a route file of the chart systems: an RTZ 1.1 route (the route
// exchange format of ECDIS) or a GPX 1.1 route of chart plotters.
#pragma once

#include "platform/platform.h"
#include "voyagefile/voyage_file.h"

#include <string>

enum class RouteFormat { rtz, gpx };

// What goes into a route besides the voyage.
struct RouteSource {
    VoyageData voyage;
    std::string file_name;    // the voyage file's name part, the route name of last resort
    std::string vessel_name;  // "" = none
    platform::DateTime clock; // gives the year of the voyage month
};

struct ExportedRoute {
    std::string xml;
    bool coastal_legs = false; // a typed coastal distance had to be left out
};

// The route's name: the departure and arrival names joined by " - " (either alone
// when the other is empty), else the file name.
std::string route_name(const RouteSource &source);
// A waypoint's name: its label, else the departure name (waypoint 0) or the arrival
// name (the last), else "WP " and its number.
std::string point_name(const VoyageData &voyage, int index);

// Why the voyage cannot be exported, "" when it can: a file of the earlier release,
// a departure point alone, a position no route can hold (a magnitude out of range,
// a letter that is no hemisphere) or a value that import would refuse as written
// (a speed outside 0 to 99.9 knots, a coordinate out of range). Begins with "is" or
// with the waypoint, as in "waypoint 3 has ...".
std::string export_refusal(const VoyageData &voyage);

// The route file, UTF-8, every text escaped by the XML writer. Bytes of the voyage's
// texts outside printable ASCII become "?". RTZ: the routeInfo, one waypoint per
// waypoint (ids from 1) whose leg is the leg that ends there (Loxodrome for RL and
// coastal legs, Orthodrome for GC; the planned speed as speedMin and speedMax), and,
// when the voyage has times, a calculated schedule of the ETD and the ETAs. GPX: one
// rte of rtept. Positions in signed decimal degrees: the position of the text form
// with 6 decimals, or the stored single value with at least 6 decimals where the text
// is not that position (180 E is -180). The positions must be in range.
ExportedRoute export_route(const RouteSource &source, RouteFormat format);
