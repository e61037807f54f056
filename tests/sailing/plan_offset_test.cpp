// How far a condensed route strays from the detailed one: the distance of a
// position from a great circle and from a rhumb line against formulas of their
// own (the spherical cross-track formula, the meridian arc to a parallel, a plane
// on a small patch of the sea), the 48-hour window from the ETAs, and whole
// condensed routes.
#include "sailing/plan_offset.h"
#include "tests/support/voyage_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using platform::LatLon;
using test::rhumb_from;

constexpr double to_rad = std::numbers::pi / 180;

// Initial course in radians and distance in radians of arc from a to b.
double bearing(LatLon a, LatLon b) {
    double dlon = (b.lon - a.lon) * to_rad;
    return std::atan2(std::sin(dlon) * std::cos(b.lat * to_rad),
                      std::cos(a.lat * to_rad) * std::sin(b.lat * to_rad) -
                          std::sin(a.lat * to_rad) * std::cos(b.lat * to_rad) * std::cos(dlon));
}
double arc(LatLon a, LatLon b) {
    return std::acos(std::sin(a.lat * to_rad) * std::sin(b.lat * to_rad) +
                     std::cos(a.lat * to_rad) * std::cos(b.lat * to_rad) *
                         std::cos((b.lon - a.lon) * to_rad));
}
// The spherical cross-track distance in miles of p from the great circle a -> b.
double cross_track_miles(LatLon a, LatLon b, LatLon p) {
    return std::abs(std::asin(std::sin(arc(a, p)) * std::sin(bearing(a, p) - bearing(a, b)))) /
           to_rad * 60;
}

// Miles of p from the segment a-b on the plane of a small patch of sea: east-west
// minutes shrunk by the cosine of the patch's latitude.
double planar_miles(LatLon a, LatLon b, LatLon p) {
    double shrink = std::cos((a.lat + b.lat) / 2 * to_rad);
    auto x = [&](LatLon q) { return (q.lon - a.lon) * 60 * shrink; };
    auto y = [&](LatLon q) { return (q.lat - a.lat) * 60; };
    double bx = x(b), by = y(b), px = x(p), py = y(p);
    double t = std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.0, 1.0);
    return std::hypot(px - t * bx, py - t * by);
}

TEST(PlanOffset, DistanceFromAGreatCircleAsTheCrossTrackFormulaGivesIt) {
    const LatLon a{50, -30}, b{40, -10};
    const TrackPath track(a, b, true);
    for (LatLon p : {LatLon{48, -15}, LatLon{43, -22}, LatLon{45.5, -20.2}, LatLon{41, -14}}) {
        SCOPED_TRACE(testing::Message() << p.lat << " " << p.lon);
        EXPECT_NEAR(miles_off_track(p, track), cross_track_miles(a, b, p), 0.001);
    }
    // A meridian and a position one degree of longitude off it at 60 N:
    // sin(offset) = cos 60 x sin 1 degree, 29.9996 miles.
    EXPECT_NEAR(miles_off_track({60, 1}, TrackPath({59, 0}, {61, 0}, true)), 29.9996, 0.001);
}

TEST(PlanOffset, DistanceFromARhumbLine) {
    // A parallel is a rhumb line: its nearest position is on the meridian of p.
    EXPECT_NEAR(miles_off_track({49.5, -19.5}, TrackPath({49, -20}, {49, -19}, false)), 30, 0.001);
    // A short leg at 045 with positions beside it, and beyond its end, on the plane.
    const LatLon a{49, -20}, b = rhumb_from(a, 45, 10);
    const TrackPath track(a, b, false);
    for (LatLon p : {rhumb_from(rhumb_from(a, 45, 5), 135, 2), rhumb_from(a, 315, 1.5),
                     rhumb_from(b, 80, 3)}) {
        SCOPED_TRACE(testing::Message() << p.lat << " " << p.lon);
        EXPECT_NEAR(miles_off_track(p, track), planar_miles(a, b, p), 0.005);
    }
    // The great circle between two ends of a parallel rises to its vertex halfway,
    // at tan(vertex) = tan 49 / cos(half the difference of longitude): the middle
    // of 500 miles due east at 49 N lies 10.5 miles south of it.
    const LatLon west{49, -20}, east = rhumb_from(west, 90, 500);
    const LatLon middle = TrackPath(west, east, false).at(0.5);
    const double half_dlon = (east.lon - west.lon) / 2 * to_rad;
    const double vertex = std::atan(std::tan(49 * to_rad) / std::cos(half_dlon)) / to_rad;
    EXPECT_NEAR(miles_off_track(middle, TrackPath(west, east, true)), (vertex - 49) * 60, 0.001);
}

// Waypoints at the positions, each leg on the track type given.
std::vector<Waypoint> route_of(const std::vector<LatLon> &points, const char *track) {
    test::VoyageBuilder route;
    route.track(track);
    for (LatLon p : points) route.at(p.lat, p.lon);
    std::vector<Waypoint> data = route.data().points;
    data.resize(points.size());
    return data;
}

std::vector<Waypoint> picked(const std::vector<Waypoint> &from, const std::vector<int> &kept) {
    std::vector<Waypoint> out;
    for (int k : kept) out.push_back(from[k]);
    for (size_t k = 0; k + 1 < out.size(); ++k) out[k].track_type = TrackType::coastal;
    return out;
}

// The zig-zag of 40-mile legs at 045 and 135 from 49-00.0 N 020-00.0 W: the
// turning points lie 40 x cos 45 = 28.28 miles north of the parallel that
// replaces each pair of legs, however each leg was sailed.
TEST(PlanOffset, ZigZagCondensedStraysByItsTurningPoints) {
    std::vector<LatLon> points{{49, -20}};
    for (int k = 0; k < 4; ++k) points.push_back(rhumb_from(points.back(), k % 2 ? 135 : 45, 40));
    for (const char *track : {"RL", "GC", "CO"}) {
        SCOPED_TRACE(track);
        const std::vector<Waypoint> detailed = route_of(points, track);
        const std::vector<int> kept{0, 2, 4};
        EXPECT_NEAR(condensed_offset(detailed, picked(detailed, kept), kept, {3, 1}), 28.28,
                    track[0] == 'G' ? 0.1 : 0.06);
    }
}

TEST(PlanOffset, StraightRunCondensedStaysOnItsTrack) {
    std::vector<LatLon> points{{50.5, -1.5}};
    for (int k = 0; k < 5; ++k) points.push_back(rhumb_from(points.back(), 62, 15));
    const std::vector<Waypoint> detailed = route_of(points, "CO");
    const std::vector<int> kept{0, 5};
    // Only the positions' tenths of a minute put the waypoints off the line.
    EXPECT_LT(condensed_offset(detailed, picked(detailed, kept), kept, {4, 1}), 0.1);
}

// Only the part of the route in the window counts, down to a fraction of a leg.
TEST(PlanOffset, OnlyTheWindowCounts) {
    std::vector<LatLon> points{{49, -20}};
    for (int k = 0; k < 2; ++k) points.push_back(rhumb_from(points.back(), k % 2 ? 135 : 45, 40));
    const std::vector<Waypoint> detailed = route_of(points, "RL");
    const std::vector<int> kept{0, 2};
    const std::vector<Waypoint> condensed = picked(detailed, kept);
    EXPECT_NEAR(condensed_offset(detailed, condensed, kept, {0, 0.5}), 14.14, 0.06);
    EXPECT_NEAR(condensed_offset(detailed, condensed, kept, {1, 0.5}), 28.28, 0.06);
}

std::vector<Waypoint> timed(const std::vector<const char *> &etas) {
    std::vector<Waypoint> route(etas.size());
    for (size_t k = 0; k < etas.size(); ++k) route[k].eta = etas[k];
    return route;
}

TEST(PlanOffset, WindowOfTheHoursFromTheDeparture) {
    struct Case {
        const char *what;
        std::vector<const char *> etas;
        int leg;
        double fraction;
    } cases[] = {
        {"no times: the whole route", {"", "", "", ""}, 2, 1},
        {"48 hours three quarters along leg 1", {"010000", "011200", "031200", "041200"}, 1, 0.75},
        {"48 hours at waypoint 2", {"010000", "011200", "030000", "040000"}, 1, 1},
        {"over the end of the month", {"301200", "310000", "021200", "031200"}, 1, 0.6},
        {"a waypoint without a time counts whole", {"010000", "", "040000", "050000"}, 1, 1},
        {"the voyage shorter than 48 hours", {"010000", "011200", "020000"}, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Waypoint> route = timed(c.etas);
        RouteWindow w = route_window(route, static_cast<int>(route.size()) - 1, 48, 31 * 24);
        EXPECT_EQ(w.leg, c.leg);
        EXPECT_NEAR(w.fraction, c.fraction, 1e-6);
    }
}

} // namespace
