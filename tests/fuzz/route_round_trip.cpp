/*
 * Parses the bytes once, then sends the same voyage through export and import in each format and
 * returns the first fault found, so a fault in the RTZ leaves the GPX untried.
 */
#include "tests/fuzz/route_round_trip.h"

#include "route/route_export.h"
#include "route/route_import.h"
#include "tests/route/rtz_rules.h"
#include "voyagefile/voyage_file.h"

std::string route_round_trip_fault(const std::string &bytes) {
    const auto voyage = parse_voyage(bytes);
    if (!voyage || !export_refusal(*voyage).empty()) return "";
    // The names and the time are constants, so only the bytes vary from run to run.
    const RouteSource source{*voyage, "ROUNDTRIP", "SHIP", {2026, 12, 24, 6, 0, 0}};
    for (const RouteFormat format : {RouteFormat::rtz, RouteFormat::gpx}) {
        const std::string name = format == RouteFormat::rtz ? "RTZ" : "GPX";
        const std::string xml = export_route(source, format).xml;
        if (format == RouteFormat::rtz)
            if (auto broken = rtz_rules_broken(xml); !broken.empty())
                return "the RTZ breaks the schema: " + broken.front();
        // Waypoints are compared by count alone.
        const ImportedRoute back = read_route(xml);
        if (!back.voyage) return "import refuses the " + name + ": " + back.error;
        if (back.voyage->points.size() != voyage->points.size())
            return "the " + name + " comes back with " +
                   std::to_string(back.voyage->points.size()) + " waypoints";
    }
    return "";
}
