// Any bytes given to the route file reader: no fault, no hang, and a route it takes
// is a voyage of 2 to 61 waypoints with safe labels and stored position texts that
// the voyage file writes and reads back unchanged.
#include "route/route_import.h"
#include "screens/position_entry.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool safe_label(const std::string &label) {
    if (label.size() > label_width) return false;
    for (char c : label)
        if (c < 32 || c > 126 || c == '"' || c == ',') return false;
    return true;
}

bool stored_position(const Waypoint &w) {
    auto lat = read_coordinate(w.lat_text, CoordinateKind::latitude, "");
    auto lon = read_coordinate(w.lon_text, CoordinateKind::longitude, "");
    return lat && lon && lat->compact == w.lat_compact && lon->compact == w.lon_compact &&
           lat->hemi == w.lat_hemi && lon->hemi == w.lon_hemi;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    const ImportedRoute route =
        read_route(std::string(reinterpret_cast<const char *>(bytes), size));
    if (!route.voyage) {
        if (route.error.empty() || route.error.find('\n') != std::string::npos) __builtin_trap();
        return 0;
    }
    const VoyageData &voyage = *route.voyage;
    if (voyage.points.size() < 2 || voyage.points.size() > 61 ||
        voyage.header.wp_count + 1 != int(voyage.points.size()))
        __builtin_trap();
    for (const Waypoint &w : voyage.points)
        if (!safe_label(w.label) || !stored_position(w) || !(w.speed >= 0 && w.speed <= 99.9f) ||
            (w.track_type != TrackType::rhumb_line && w.track_type != TrackType::great_circle))
            __builtin_trap();
    auto again = parse_voyage(format_voyage(voyage));
    if (!again || format_voyage(*again) != format_voyage(voyage)) __builtin_trap();
    return 0;
}
