// Dead reckoning on voyages built in the store and computed as the program does:
// the three bases, the ends of the track, positions along rhumb-line and
// great-circle legs (checked against an independent spherical computation) and
// the cases where no position can be given.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "data/voyage_store.h"
#include "sailing/dr_position.h"
#include "sailing/sailing.h"
#include "sailing/text_forms.h"
#include "screens/voyage_compute.h"

#include <cmath>
#include <numbers>

namespace {

class DrPositionTest : public test::ProgramTest {
  protected:
    // A voyage to ARRIVAL in the month given (April: 30 days) from the departure
    // time given; its waypoints follow.
    static test::VoyageBuilder voyage_from(const std::string &departure,
                                           const std::string &month = "4") {
        test::VoyageBuilder route;
        route.names("", "ARRIVAL").departs(departure, month);
        return route;
    }

    // Along the Greenwich meridian: a leg's distance is 60 miles per degree.
    void meridian_voyage(const std::string &month = "4") {
        voyage_from("010000", month).speed(12).at(0, 0).at(2, 0).at(4, 0).at(6, 0).at(8, 0).put();
        compute_voyage_quiet(1);
    }
};

TEST_F(DrPositionTest, FindsTheFirstWaypointAheadAcrossTheMonthEnd) {
    voyage_from("291600").speed(12).at(0, 0).at(2, 0).at(4, 0).put(); // ETAs 300200 and 301200
    compute_voyage_quiet(1);
    ASSERT_EQ(wp[2].eta, "301200");
    CurrentLeg at = find_current_leg("300100");
    EXPECT_EQ(at.index, 1);
    EXPECT_TRUE(at.found);
    EXPECT_EQ(at.prev, ddhhmm_to_hours("291600"));
    at = find_current_leg("011000"); // next month: beyond the arrival
    EXPECT_FALSE(at.found);
    EXPECT_EQ(at.index, 2);
    EXPECT_EQ(at.now, ddhhmm_to_hours("011000") + 720);
}

TEST_F(DrPositionTest, DepartureBasisRunsAtTheFirstLegsSpeed) {
    meridian_voyage();
    DrPosition dr = dr_on_track("011500"); // 180 miles: waypoint 1 passed
    EXPECT_EQ(dr.dr_basis_text, "TIME OF DEPARTURE");
    EXPECT_EQ(dr.at.cur_lat_text, " 3-00.0 N");
    EXPECT_EQ(dr.at.cur_lon_text, "  0-00.0 W"); // Greenwich takes the other letter
    EXPECT_EQ(dr.at.cur_course_text, "000.0");
    EXPECT_EQ(dr.dr_leg, 1);
    EXPECT_EQ(dr.dr_next_wp_text, "2");
    EXPECT_FLOAT_EQ(dr.dist_run, 60);
    EXPECT_EQ(dr.dr_speed_text, wp[0].speed_text);
    EXPECT_EQ(present_position().lat_text, " 3-00.0 N");
}

TEST_F(DrPositionTest, BeyondTheArrivalGivesItsName) {
    meridian_voyage();
    DrPosition dr = dr_on_track("030000"); // ETA of the arrival is 021600
    EXPECT_EQ(dr.at.cur_lat_text, "ARRIVAL");
    EXPECT_EQ(dr.at.cur_lon_text, "");
    EXPECT_EQ(dr.at.cur_course_text, "");
    EXPECT_EQ(present_position().lat_text, "ARRIVAL");
    EXPECT_EQ(present_position().lon_text, "");
}

TEST_F(DrPositionTest, FixBasisTakesTheSpeedMadeGoodBetweenTheLastTwoFixes) {
    meridian_voyage();
    wp[1].fixed_time = "011000"; // 120 miles in 10 h
    wp[3].fixed_time = "020000"; // 240 miles more in 14 h
    compute_voyage_quiet(1);
    DrPosition dr = dr_on_track("020600");
    EXPECT_EQ(dr.dr_basis_text, "020000 FIX");
    EXPECT_EQ(dr.base_index, 3);
    EXPECT_NEAR(dr.dr_speed, 240.0 / 14, 1e-4);
    EXPECT_EQ(dr.dr_speed_text, "17.14");
    EXPECT_EQ(dr.dr_leg, 3);
    EXPECT_NEAR(dr.dist_run, 6 * 240.0 / 14, 1e-3);
    EXPECT_EQ(dr.at.cur_lat_text, " 7-42.9 N");
}

// Fixes past the month end: the speed made good is taken over the hours between
// the last two fixes, whichever month they lie in.
TEST_F(DrPositionTest, FixBasisAcrossTheMonthEnd) {
    meridian_voyage("1"); // 31 days
    wp[0].fixed_time = "310000";
    struct Case {
        const char *fix2, *fix3, *time, *basis, *lat;
        float speed;
    } cases[] = {
        {"010000", "011200", "011800", "011200 FIX", " 7-00.0 N", 10},    // both next month
        {"311800", "011200", "011800", "011200 FIX", " 6-40.0 N", 6.67f}, // across the end
        {"010000", "011200", "011100", "010000 FIX", " 5-50.0 N", 10},    // before the later
    };
    for (const Case &c : cases) {
        wp[2].fixed_time = c.fix2;
        wp[3].fixed_time = c.fix3;
        compute_voyage_quiet(1);
        DrPosition dr = dr_on_track(c.time);
        EXPECT_EQ(dr.dr_basis_text, c.basis) << c.fix2 << " " << c.time;
        EXPECT_NEAR(dr.dr_speed, c.speed, 0.01) << c.fix2 << " " << c.time;
        EXPECT_EQ(dr.at.cur_lat_text, c.lat) << c.fix2 << " " << c.time;
    }
}

// A fix made good faster than the plan: the DR overtakes the plan's next waypoint
// and turns onto the next leg there, instead of running on past it.
TEST_F(DrPositionTest, FixBasisFasterThanThePlanTurnsAtTheNextWaypoint) {
    voyage_from("010000").speed(12).at(0, 0).at(2, 0).at(4, 0).at(4, 2).at(4, 4).put();
    wp[1].fixed_time = "010500"; // 120 miles in 5 hours; the plan goes on at 12 knots
    compute_voyage_quiet(1);
    ASSERT_EQ(wp[2].eta, "011500");
    DrPosition dr = dr_on_track("011400"); // 216 miles past waypoint 1 at 24 knots
    EXPECT_EQ(dr.dr_basis_text, "010500 FIX");
    EXPECT_EQ(dr.dr_leg, 2);
    EXPECT_EQ(dr.dr_next_wp_text, "3");
    EXPECT_NEAR(dr.dist_run, 96, 1e-3);
    EXPECT_EQ(dr.at.cur_lat_text, " 4-00.0 N");
    EXPECT_EQ(dr.at.cur_lon_text, "  1-36.2 E");
    EXPECT_EQ(dr.at.cur_course_text, "090.0");
}

TEST_F(DrPositionTest, NoonPositionBasisRunsAtTheReportsAverageSpeed) {
    meridian_voyage();
    wp[1].fixed_time = "011200";
    wp[2].fixed_time = "020000";
    voyage.prev_pr_index = 1;
    voyage.pr_index = 2;
    compute_voyage_quiet(1);
    ASSERT_FLOAT_EQ(voyage.pr_avg_speed, 10); // 120 miles in 12 hours
    DrPosition dr = dr_on_track("020600");
    EXPECT_EQ(dr.dr_basis_text, "020000 NOON POSITION");
    EXPECT_EQ(dr.base_index, 2);
    EXPECT_FLOAT_EQ(dr.dist_run, 60);
    EXPECT_EQ(dr.at.cur_lat_text, " 5-00.0 N");
}

TEST_F(DrPositionTest, OneReportAloneIsNoBasis) {
    meridian_voyage();
    wp[1].fixed_time = "011000";
    voyage.pr_index = 1;
    compute_voyage_quiet(1);
    EXPECT_EQ(dr_on_track("011500").dr_basis_text, "TIME OF DEPARTURE");
}

TEST_F(DrPositionTest, RhumbLineNorthFromSouthLatitudeCrossesTheEquator) {
    voyage_from("010000").speed(10).at(-0.5, -20).at(2, -20).put();
    compute_voyage_quiet(1);
    DrPosition dr = dr_on_track("010600"); // 60 miles
    EXPECT_EQ(dr.at.cur_lat_text, " 0-30.0 N");
    EXPECT_EQ(dr.at.cur_lon_text, " 20-00.0 W");
    EXPECT_EQ(dr.at.cur_course_text, "000.0");
}

TEST_F(DrPositionTest, CoastalLegHasNoPositionAndAVariableCourse) {
    meridian_voyage();
    wp[1].track_type = TrackType::coastal;
    DrPosition dr = dr_on_track("011500");
    EXPECT_EQ(dr.at.cur_lat_text, "???");
    EXPECT_EQ(dr.at.cur_course_text, "VAR");
    EXPECT_EQ(dr.dr_basis_text, "TIME OF DEPARTURE");
}

TEST_F(DrPositionTest, NoPositionWithoutADepartureTimeOrFromTwoFixesAtOneTime) {
    meridian_voyage();
    wp[0].fixed_time = "";
    DrPosition dr = dr_on_track("011500");
    EXPECT_EQ(dr.at.cur_lat_text, "???");
    EXPECT_EQ(dr.dr_basis_text, "");
    EXPECT_EQ(present_position().lat_text, "???");

    meridian_voyage();
    wp[1].fixed_time = "011000";
    wp[2].fixed_time = "011000";
    compute_voyage_quiet(1);
    dr = dr_on_track("011800");
    EXPECT_EQ(dr.at.cur_lat_text, "???");
    EXPECT_EQ(dr.dr_basis_text, "");
    EXPECT_TRUE(std::isfinite(dr.dist_run));
}

TEST_F(DrPositionTest, ATimeBeforeTheDepartureIsNextMonthsAndNeverBehindTheStart) {
    meridian_voyage();
    DrPosition dr = dr_on_track("010000");
    EXPECT_EQ(dr.dr_leg, 0);
    EXPECT_EQ(dr.dist_run, 0);
    EXPECT_EQ(dr.at.lat_part, " 0-00.0");
    dr = dr_on_track("302300"); // before the departure's day and hour: 30 days on
    EXPECT_EQ(dr.at.cur_lat_text, "ARRIVAL");
}

// A time earlier in the month than the departure is next month's unless it lies
// nearer before the departure than next month's time lies after the arrival: then
// the ship is still at the departure point (the track status shows it there too).
TEST_F(DrPositionTest, BeforeTheDepartureTheShipIsAtTheDeparturePoint) {
    // 480 miles at 12 knots from day 28 12:00 of April: arrival 300400, wp 1 at 290200.
    voyage_from("281200").speed(12).at(10, 0).at(13, 0).at(18, 0).put();
    compute_voyage_quiet(1);
    ASSERT_EQ(wp[2].eta, "300400");
    struct Case {
        std::string time, lat_text, basis;
    };
    const Case cases[] = {
        {"281000", "10-00.0 N", "281200 DEPARTURE, NOT YET SAILED"},
        {"200000", "10-00.0 N", "281200 DEPARTURE, NOT YET SAILED"},
        {"281200", "10-00.0 N", "TIME OF DEPARTURE"},
        {"050000", "ARRIVAL", "TIME OF DEPARTURE"}, // next month, after the arrival
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        DrPosition dr = dr_on_track(c.time);
        EXPECT_EQ(dr.at.cur_lat_text, c.lat_text);
        EXPECT_EQ(present_position().lat_text, c.lat_text);
        EXPECT_EQ(dr.dr_basis_text, c.basis);
        if (c.lat_text == "ARRIVAL") continue;
        EXPECT_EQ(dr.at.cur_lon_text, "  0-00.0 W");
        EXPECT_EQ(dr.at.cur_course_text, "000.0");
        EXPECT_EQ(dr.base_index, 0);
        EXPECT_EQ(dr.base_hours, ddhhmm_to_hours("281200"));
        EXPECT_EQ(dr.dr_speed, 12);
        EXPECT_EQ(dr.dr_leg, 0);
        EXPECT_EQ(dr.dist_run, 0);
        EXPECT_EQ(dr.dr_next_wp_text, "1");
    }
}

// Independent great circle on the sphere (double, east and north positive):
// the point d miles along the course from start to end.
struct LatLon {
    double lat, lon;
};
LatLon gc_point(LatLon from, LatLon to, double d) {
    constexpr double r = std::numbers::pi / 180;
    double p1 = from.lat * r, p2 = to.lat * r, dl = (to.lon - from.lon) * r;
    double course =
        std::atan2(std::sin(dl) * std::cos(p2),
                   std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
    double a = d / 60 * r;
    double p =
        std::asin(std::sin(p1) * std::cos(a) + std::cos(p1) * std::sin(a) * std::cos(course));
    double l = std::atan2(std::sin(course) * std::sin(a) * std::cos(p1),
                          std::cos(a) - std::sin(p1) * std::sin(p));
    double lon = from.lon + l / r;
    if (lon > 180) lon -= 360;
    if (lon < -180) lon += 360;
    return {p / r, lon};
}

// Signed degrees of a computed position.
LatLon signed_position(const TrackPosition &at) {
    double lat = std::fabs(at.lat_r * deg) * (at.lat_hemi == Hemisphere::south ? -1 : 1);
    double lon = at.lon * (at.lon_hemi == Hemisphere::west ? -1 : 1);
    return {lat, lon};
}

TEST_F(DrPositionTest, GreatCircleLegEndsMatchItsWaypoints) {
    struct Case {
        LatLon from, to;
    } cases[] = {{{40.5, -70}, {50.2, -10}},      // North Atlantic eastward
                 {{35, 140}, {48, -125}},         // North Pacific across 180
                 {{-33.9, 18.5}, {-31.9, 115.8}}, // Southern Ocean
                 {{50, -5}, {40, 10}}};           // across Greenwich
    for (const Case &c : cases) {
        voyage_from("010000")
            .track("GC")
            .speed(12)
            .at(c.from.lat, c.from.lon)
            .at(c.to.lat, c.to.lon)
            .put();
        compute_voyage_quiet(1);
        TrackPosition start = position_on_leg(0, 0);
        EXPECT_EQ(start.cur_lat_text, wp[0].lat_text) << c.from.lat;
        EXPECT_EQ(start.cur_lon_text, wp[0].lon_text) << c.from.lon;
        TrackPosition end = position_on_leg(0, wp[1].leg_dist);
        EXPECT_EQ(end.cur_lat_text, wp[1].lat_text) << c.to.lat;
        EXPECT_EQ(end.cur_lon_text, wp[1].lon_text) << c.to.lon;
    }
}

// Along the whole leg the DR position stays within 0.1' of arc (the text's
// resolution) of the independent great circle.
TEST_F(DrPositionTest, GreatCirclePositionsFollowTheTrueGreatCircle) {
    struct Case {
        LatLon from, to;
    } cases[] = {
        {{40.5, -70}, {50.2, -10}}, {{35, 140}, {48, -125}}, {{-33.9, 18.5}, {-31.9, 115.8}},
        {{50, -5}, {40, 10}},       {{0, -10}, {20, -60}}, // from the equator
        {{0, -10}, {0, -20}},                              // along the equator, westward
        {{0, 170}, {0, -170}},                             // along the equator, eastward across 180
        {{10, 170}, {-40, -75}}}; // more than 90 degrees of arc past the vertex
    for (const Case &c : cases) {
        voyage_from("010000")
            .track("GC")
            .speed(12)
            .at(c.from.lat, c.from.lon)
            .at(c.to.lat, c.to.lon)
            .put();
        compute_voyage_quiet(1);
        for (double f : {0.1, 0.25, 0.5, 0.75, 0.9}) {
            double d = f * wp[1].leg_dist;
            LatLon want = gc_point(c.from, c.to, d);
            LatLon got = signed_position(position_on_leg(0, d));
            double dlon = std::remainder(got.lon - want.lon, 360.0);
            EXPECT_NEAR(got.lat, want.lat, 0.1 / 60) << c.from.lat << " " << c.from.lon << " " << f;
            EXPECT_NEAR(dlon * std::cos(want.lat * std::numbers::pi / 180), 0, 0.1 / 60)
                << c.from.lat << " " << c.from.lon << " " << f;
        }
    }
}

TEST_F(DrPositionTest, GreatCircleMidLegCourseIsTheCourseOnwardToTheNextWaypoint) {
    voyage_from("010000").track("GC").speed(12).at(40.5, -70).at(50.2, -10).put();
    compute_voyage_quiet(1);
    TrackPosition mid = position_on_leg(0, wp[1].leg_dist / 2);
    // The course rises from the initial course as the track bends east.
    float initial = wp[0].course;
    float onward = static_cast<float>(number_value(mid.cur_course_text));
    EXPECT_GT(onward, initial + 5);
    EXPECT_LT(onward, 90);
}

} // namespace
