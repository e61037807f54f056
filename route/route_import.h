// A route file of the chart systems as a voyage: RTZ 1.0, 1.1 and 1.2 routes and
// GPX 1.1 routes (or the one track of a GPX file without a route).
#pragma once

#include "voyagefile/voyage_file.h"

#include <optional>
#include <string>
#include <vector>

// A larger route file is refused before it is parsed.
constexpr size_t max_route_file_size = 10 * 1024 * 1024;
// Limits met while the file is parsed, which keep the time of a parse linear in the
// file's size: attributes and namespace declarations of one element, namespaces in
// scope, depth of elements.
constexpr int max_attributes_per_element = 100;
constexpr int max_namespaces_in_scope = 32;
constexpr int max_element_depth = 64;
// Waypoint names become labels of at most this many characters.
constexpr size_t label_width = 30;

struct ImportedRoute {
    std::optional<VoyageData> voyage; // nullopt: refused, error says why
    std::string error;                // one line naming the problem and the element
    std::vector<std::string> notes;   // what was taken when there was a choice
};

// The entered fields of the voyage of a route file: waypoints in file order, names
// as labels (made ASCII, quotes and commas made safe, cut to label_width; "WP n" at
// waypoint n, an export's name for a waypoint without a label, gives none) and as the
// departure and arrival names, positions as the position entry's texts rounded to a
// tenth of a minute, RL or GC from each leg's geometryType (else the defaultWaypoint
// leg's), speeds from the first schedule (calculated, then manual) or else the leg
// (speedMin, else speedMax), the departure time and month from the departure's ETD.
// The file is parsed without network access and without entities: a DOCTYPE is
// refused as soon as it begins, and a limit above as soon as it is passed. Refused: a file larger
// than max_route_file_size, malformed XML, another root, fewer than 2 or more than 61 waypoints, a
// position out of range, a value that is no number, an unknown geometryType, a speed outside 0-99.9
// knots, an ETD that is no date and time, duplicate waypoint ids.
ImportedRoute read_route(const std::string &xml);

// The voyage with every computed field filled by the leg computation, as voyalog
// leaves it before a save. The voyage store is not touched.
VoyageData complete_voyage(const VoyageData &entered);

// The values of a route file as import takes them; export writes no other.
enum class RouteValue { latitude, longitude, speed };
// The number of an xsd:decimal text (blanks around it, an optional sign, digits
// with an optional point, no exponent); nullopt when the text is none.
std::optional<double> decimal_value(const std::string &text);
// The largest magnitude of the kind: latitude 90, longitude 180, speed 99.9 knots.
double route_value_limit(RouteValue kind);
// True when import takes value as a value of the kind: -90 to 90, -180 to 180, a
// speed of 0 to 99.9 knots.
bool in_route_range(RouteValue kind, double value);

// A text as a label: printable ASCII (other characters "?"), a double quote as an
// apostrophe, a comma as a semicolon, blanks around it dropped, at most label_width.
std::string label_text(const std::string &utf8);
