/*
 * Samples each leg's track at even spacing, asks the coastline about each position, and reports
 * the start of the first land run that is too long. land_legs applies this test to consecutive
 * waypoints and keeps the leg index with that position, the pair land_note puts into words.
 * Nothing is kept between calls.
 */
#include "sailing/land_check.h"

#include "sailing/track_path.h"

#include <algorithm>
#include <cmath>

std::optional<platform::LatLon> leg_land_crossing(const platform::Coastline &coast,
                                                  const Waypoint &from, const Waypoint &to,
                                                  TrackType track_type) {
    if (track_type == TrackType::coastal) return std::nullopt;
    const TrackPath track(signed_position(from), signed_position(to),
                          track_type == TrackType::great_circle);
    // A leg with an end that is no position (a damaged voyage) cannot be followed.
    if (!std::isfinite(track.miles())) return std::nullopt;
    // At least one step, so a leg of no length does not divide by zero; rounding up keeps the
    // spacing at or below land_check_step.
    const int steps = std::max(1, static_cast<int>(std::ceil(track.miles() / land_check_step)));
    const double step = track.miles() / steps;
    int run = 0; // positions on land in a row
    std::optional<platform::LatLon> run_start;
    for (int i = 0; i <= steps; ++i) {
        platform::LatLon p = track.at(static_cast<double>(i) / steps);
        if (!coast.on_land(p)) {
            run = 0;
            continue;
        }
        if (run++ == 0) run_start = p;
        // n positions span n - 1 steps: at 0.1 mile, 11 in a row make 1.0 and pass, 12 make 1.1
        // and count.
        if ((run - 1) * step > land_run_limit) return run_start;
    }
    return std::nullopt;
}

std::vector<LandLeg> land_legs(const platform::Coastline &coast,
                               const std::vector<Waypoint> &points, int last) {
    std::vector<LandLeg> crossings;
    // The second bound keeps points[k + 1] valid when last exceeds the list.
    for (int k = 0; k < last && k + 1 < static_cast<int>(points.size()); ++k)
        if (auto near = leg_land_crossing(coast, points[k], points[k + 1], points[k].track_type))
            crossings.push_back({k, *near});
    return crossings;
}

std::string land_position_text(platform::LatLon where) {
    auto digits = [](long value, size_t width) {
        std::string text = std::to_string(value);
        return std::string(width - std::min(width, text.size()), '0') + text;
    };
    auto part = [&digits](double value, size_t width, char plus, char minus) {
        // Rounding to whole minutes before splitting carries into the degrees: 47.9999 gives 2880,
        // so 48-00 and not 47-60.
        long minutes = std::lround(std::abs(value) * 60);
        return digits(minutes / 60, width) + "-" + digits(minutes % 60, 2) + " " +
               (value < 0 ? minus : plus);
    };
    return part(where.lat, 2, 'N', 'S') + " " + part(where.lon, 3, 'E', 'W');
}

std::string land_note(int leg, platform::LatLon where) {
    return "Leg " + std::to_string(leg) + " crosses land near " + land_position_text(where);
}
