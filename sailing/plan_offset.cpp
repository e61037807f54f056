#include "sailing/plan_offset.h"

#include "sailing/text_forms.h"

#include <algorithm>
#include <cmath>

namespace {

bool on_great_circle(TrackType track_type) {
    return track_type == TrackType::great_circle;
}

// Coarse positions of the track between which the nearest one is looked for, and
// the rounds of the golden-section search that then narrows it to a yard.
constexpr double coarse_step = 5; // miles
constexpr int search_rounds = 48;

// The fraction of the track nearest to p, by the golden-section search on the
// stretch around the nearest coarse position.
double nearest_fraction(platform::LatLon p, const TrackPath &track) {
    const int steps = std::max(8, static_cast<int>(std::ceil(track.miles() / coarse_step)));
    auto off = [&](double t) { return sphere_miles(p, track.at(t)); };
    int best = 0;
    for (int i = 1; i <= steps; ++i)
        if (off(double(i) / steps) < off(double(best) / steps)) best = i;
    double lo = std::max(0, best - 1) / double(steps),
           hi = std::min(steps, best + 1) / double(steps);
    const double golden = (std::sqrt(5.0) - 1) / 2;
    for (int round = 0; round < search_rounds; ++round) {
        double a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
        if (off(a) < off(b))
            hi = b;
        else
            lo = a;
    }
    return (lo + hi) / 2;
}

// The largest distance from plan of the first share of leg.
double farthest_off(const TrackPath &leg, double share, const TrackPath &plan) {
    const int steps =
        std::max(1, static_cast<int>(std::ceil(leg.miles() * share / offset_sample_step)));
    double worst = 0;
    for (int i = 0; i <= steps; ++i)
        worst = std::max(worst, miles_off_track(leg.at(share * i / steps), plan));
    return worst;
}

// A condensed leg that is one detailed leg on the same kind of track is that leg.
bool same_leg(const std::vector<Waypoint> &detailed, const Waypoint &condensed_from, int first,
              int next) {
    return next == first + 1 && on_great_circle(detailed[first].track_type) ==
                                    on_great_circle(condensed_from.track_type);
}

} // namespace

TrackPath leg_track(const Waypoint &from, const Waypoint &to) {
    return TrackPath(signed_position(from), signed_position(to), on_great_circle(from.track_type));
}

double miles_off_track(platform::LatLon p, const TrackPath &track) {
    const double t = nearest_fraction(p, track);
    return std::min(
        {sphere_miles(p, track.at(t)), sphere_miles(p, track.at(0)), sphere_miles(p, track.at(1))});
}

RouteWindow route_window(const std::vector<Waypoint> &route, int last, float hours,
                         float month_hours) {
    const RouteWindow whole{std::max(0, last - 1), 1};
    if (route[0].eta.empty()) return whole;
    const float departure = ddhhmm_to_hours(route[0].eta);
    float previous = 0; // hours after the departure at the last waypoint with an ETA
    bool previous_known = true;
    for (int i = 1; i <= last; ++i) {
        if (route[i].eta.empty()) {
            previous_known = false;
            continue;
        }
        float h = ddhhmm_to_hours(route[i].eta) - departure;
        if (h < 0) h += month_hours;
        if (h >= hours) return {i - 1, previous_known ? (hours - previous) / (h - previous) : 1.0};
        previous = h;
        previous_known = true;
    }
    return whole;
}

double condensed_offset(const std::vector<Waypoint> &detailed,
                        const std::vector<Waypoint> &condensed, const std::vector<int> &kept,
                        RouteWindow window) {
    double worst = 0;
    for (size_t k = 0; k + 1 < kept.size(); ++k) {
        if (same_leg(detailed, condensed[k], kept[k], kept[k + 1])) continue;
        const TrackPath plan = leg_track(condensed[k], condensed[k + 1]);
        for (int i = kept[k]; i < kept[k + 1]; ++i) {
            if (i > window.leg) return worst;
            const double share = i == window.leg ? window.fraction : 1;
            worst =
                std::max(worst, farthest_off(leg_track(detailed[i], detailed[i + 1]), share, plan));
        }
    }
    return worst;
}
