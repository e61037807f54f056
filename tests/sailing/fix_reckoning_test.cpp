// The fix against the plan, checked against values worked out on their own: by
// n-vectors on the sphere for the great circle, by the inverse Gudermannian
// (asinh tan) for the rhumb line, and by plain geometry where it is exact.
#include "sailing/fix_reckoning.h"

#include <gtest/gtest.h>

namespace {

using namespace fix_reckoning;

struct OffsetCase {
    const char *what;
    LatLon from, to, at;
    bool great_circle;
    double cross_track, along, tolerance;
};

TEST(FixReckoning, CrossTrackAndAlongTheLeg) {
    const OffsetCase cases[] = {
        {"equator east, 30' north: left", {0, 0}, {0, 10}, {0.5, 5}, true, -30.0, 300.0, 0.01},
        {"meridian north, 1 degree east: right",
         {10, 20},
         {20, 20},
         {15, 21},
         true,
         57.955,
         300.131,
         0.01},
        {"great circle west, south of the track",
         {50, -5},
         {40, -60},
         {47, -30},
         true,
         -131.633,
         996.763,
         0.01},
        {"rhumb line east on 30 N, 6' north: left",
         {30, 0},
         {30, 10},
         {30.1, 5},
         false,
         -6.0,
         259.8,
         0.2},
        {"behind the start: along negative", {0, 0}, {0, 10}, {0, -1}, true, 0.0, -60.0, 0.01},
    };
    for (const auto &c : cases) {
        const LegOffset off = leg_offset(c.from, c.to, c.at, c.great_circle);
        EXPECT_NEAR(off.cross_track, c.cross_track, c.tolerance) << c.what;
        EXPECT_NEAR(off.along, c.along, c.tolerance * 10) << c.what;
    }
}

TEST(FixReckoning, SetDriftAndMadeGood) {
    // 6' of latitude north in 3 hours: set 000, drift 2 knots.
    SetDrift north = set_and_drift({50, -10}, {50.1, -10}, 3);
    EXPECT_NEAR(north.set, 0, 1e-6);
    EXPECT_NEAR(north.drift, 2.0, 1e-6);
    // 6' of longitude east on 50 N in 2 hours: 3.8567 miles, set 090.
    SetDrift east = set_and_drift({50, -10}, {50, -9.9}, 2);
    EXPECT_NEAR(east.set, 90, 1e-6);
    EXPECT_NEAR(east.drift, 3.8567 / 2, 1e-4);
    // Across the 180th meridian the short way: set 270.
    EXPECT_NEAR(set_and_drift({0, -179.95}, {0, 179.95}, 1).set, 270, 1e-6);
    // No time between: no current.
    EXPECT_EQ(set_and_drift({50, -10}, {51, -10}, 0).drift, 0);

    MadeGood good = made_good({0, 0}, {1, 1}, 10);
    EXPECT_NEAR(good.course, 44.99855, 1e-4);
    EXPECT_NEAR(good.distance, 84.85066, 1e-4);
    EXPECT_NEAR(good.speed, 8.485066, 1e-5);
}

TEST(FixReckoning, DistanceAlongACoastalLeg) {
    // Halfway along the chord of a 100-mile coastal leg: 50 miles; before the start
    // 0, past the end the whole leg.
    EXPECT_NEAR(coastal_distance_along({50, 0}, {50, 2}, {50.05, 1}, 100), 50, 0.1);
    EXPECT_EQ(coastal_distance_along({50, 0}, {50, 2}, {50, -1}, 100), 0);
    EXPECT_EQ(coastal_distance_along({50, 0}, {50, 2}, {50, 3}, 100), 100);
}

} // namespace
