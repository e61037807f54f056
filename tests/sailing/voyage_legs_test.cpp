// The leg and ETA computation on small voyages along a meridian (where a leg's
// distance is its difference of latitude), and one Atlantic crossing whose whole
// table is checked.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "sailing/clock.h"
#include "screens/voyage_compute.h"

#include <initializer_list>
#include <vector>

namespace {

class VoyageLegs : public test::ProgramTest {
  protected:
    void SetUp() override { ProgramTest::SetUp(); }

    // Waypoints at latitudes N on the Greenwich meridian (legs along it are 60
    // miles per degree) in April, without times; each point's speed (knots) and
    // track type are those of the leg from it, the arrival's as given too.
    struct Point {
        float lat, speed;
        const char *track = "RL";
    };
    static void meridian_voyage(std::initializer_list<Point> points) {
        test::VoyageBuilder route;
        route.departs("", "4");
        for (const Point &p : points) route.track(p.track).speed(p.speed).at(p.lat, 0);
        route.put();
        Waypoint &arrival = wp[voyage.wp_count];
        arrival.speed = std::data(points)[points.size() - 1].speed;
        arrival.track_type = track_of(std::data(points)[points.size() - 1].track);
    }

    std::vector<std::string> etas() {
        std::vector<std::string> list;
        for (int i = 0; i <= voyage.wp_count; ++i) list.push_back(wp[i].eta);
        return list;
    }
};

using Texts = std::vector<std::string>;

TEST_F(VoyageLegs, NoFixedTimeLeavesEveryEtaEmpty) {
    meridian_voyage({{0, 12}, {2, 0}, {3, 9}, {4, 0}});
    wp[1].eta = "011000";
    voyage.arr_zone = "-9";
    voyage.arr_local_text = "01 1900 LT";
    compute_voyage_quiet(1);
    EXPECT_EQ(etas(), (Texts{"", "", "", ""}));
    EXPECT_EQ(wp[0].speed, 12);
    EXPECT_EQ(wp[1].speed, 12); // a leg without its own speed takes the one before
    EXPECT_EQ(wp[2].speed, 9);
    EXPECT_EQ(voyage.arr_local_text, "");
    EXPECT_EQ(wp[3].total_dist, 240);
}

TEST_F(VoyageLegs, DepartureTimeChainsEtasThroughTheSpeeds) {
    meridian_voyage({{0, 12}, {2, 12}, {3, 0}});
    wp[0].fixed_time = "010000";
    compute_voyage_quiet(1);
    EXPECT_EQ(etas(), (Texts{"010000", "011000", "011500"}));
    EXPECT_EQ(wp[1].leg_dist_text, "   120.0");
    EXPECT_EQ(wp[2].total_dist_text, "  180.0");
    EXPECT_EQ(wp[0].course_text, "000.0");
    EXPECT_EQ(wp[0].speed_text, "12.0");
    EXPECT_EQ(wp[0].speed_tenths, "120");
    EXPECT_EQ(wp[2].speed_text, "");
    EXPECT_EQ(voyage.initial_course_text, "000");
    EXPECT_EQ(voyage.req_speed_tenths, "120");
}

TEST_F(VoyageLegs, FixedTimesForceTheSpeedBetweenThem) {
    meridian_voyage({{0, 20}, {1, 7}, {2, 0}, {4, 0}});
    wp[0].fixed_time = "010000";
    wp[2].fixed_time = "011000";
    compute_voyage_quiet(1);
    EXPECT_EQ(wp[0].speed, 12);
    EXPECT_EQ(wp[1].speed, 12);
    EXPECT_EQ(wp[2].speed, 12); // after the last fix below the arrival: the speed before
    EXPECT_EQ(etas(), (Texts{"010000", "010500", "011000", "012000"}));
}

TEST_F(VoyageLegs, RequiredArrivalSetsTheSpeedOfEveryLegBeforeIt) {
    meridian_voyage({{0, 20}, {1, 7}, {3, 0}});
    wp[0].fixed_time = "302200"; // late in April
    wp[2].fixed_time = "010400"; // early in May: six hours later
    compute_voyage_quiet(1);
    EXPECT_EQ(wp[0].speed, 30);
    EXPECT_EQ(wp[1].speed, 30);
    EXPECT_EQ(etas(), (Texts{"302200", "310000", "010400"})); // day 31 is not wrapped
    EXPECT_EQ(voyage.req_speed_tenths, "300");
}

TEST_F(VoyageLegs, EqualFixedTimesGiveNoSpeedRatherThanInfinity) {
    meridian_voyage({{0, 10}, {1, 0}});
    wp[0].fixed_time = "051200";
    wp[1].fixed_time = "051200";
    compute_voyage_quiet(1);
    EXPECT_EQ(wp[0].speed, 0);
    EXPECT_EQ(wp[0].speed_text, "N/A");
    EXPECT_EQ(wp[0].speed_tenths, "000");
    EXPECT_EQ(voyage.req_speed_tenths, "000");
}

TEST_F(VoyageLegs, ZeroLengthLegRepeatsTheEtaWithoutSpeed) {
    meridian_voyage({{0, 10}, {1, 10}, {1, 10}, {2, 0}});
    wp[0].fixed_time = "010000";
    compute_voyage_quiet(1);
    EXPECT_EQ(etas(), (Texts{"010000", "010600", "010600", "011200"}));
    EXPECT_EQ(wp[1].speed_text, "N/A");
    EXPECT_EQ(wp[1].speed_tenths, "000");
    EXPECT_EQ(wp[2].speed_text, "10.0");
}

TEST_F(VoyageLegs, LegWithoutSpeedLeavesItsEtaEmpty) {
    meridian_voyage({{0, 0}, {1, 10}, {2, 0}});
    wp[0].fixed_time = "010000";
    compute_voyage_quiet(1);
    EXPECT_EQ(etas(), (Texts{"010000", "", "010600"})); // only legs with a speed count
    EXPECT_EQ(wp[0].speed_text, "N/A");
}

TEST_F(VoyageLegs, EtasWrapOnceIntoTheMonth) {
    struct Case {
        const char *departure;
        float arrival_lat; // miles / 60
        float speed;
        const char *eta;
    } cases[] = {
        {"250000", 40, 10, "050000"},    // 240 hours into a 30-day month
        {"010000", 90, 7.5f, "310000"},  // exactly 30 days: not wrapped
        {"250000", 90, 5.625f, "350000"} // 40 days: only one wrap
    };
    for (const Case &c : cases) {
        meridian_voyage({{0, c.speed}, {c.arrival_lat, 0}});
        wp[0].fixed_time = c.departure;
        compute_voyage_quiet(1);
        EXPECT_EQ(wp[1].eta, c.eta) << c.departure << " " << c.speed;
    }
}

TEST_F(VoyageLegs, ArrivalInLocalTime) {
    struct Case {
        const char *zone, *eta, *local;
    } cases[] = {{"-9", "230000", "23 0900 LT"},  {"+5", "230000", "22 1900 LT"},
                 {"5.5", "230000", "22 1830 LT"}, {"-12", "302000", "01 0800 LT"},
                 {"+5", "010300", "30 2200 LT"},  {"", "230000", ""}};
    for (const Case &c : cases) {
        meridian_voyage({{0, 0}});
        wp[0].eta = c.eta;
        voyage.arr_zone = c.zone;
        compute_voyage_local_time();
        EXPECT_EQ(voyage.arr_local_text, c.local) << c.zone << " " << c.eta;
    }
    wp[0].eta = "";
    voyage.arr_zone = "-9";
    compute_voyage_local_time();
    EXPECT_EQ(voyage.arr_local_text, "");
}

TEST_F(VoyageLegs, LocalTimeOnlyChangesNothingElse) {
    meridian_voyage({{0, 12}, {2, 0}});
    wp[1].eta = "230000";
    wp[1].leg_dist = 55;
    voyage.arr_zone = "-9";
    voyage.dep_month = "2";
    compute_voyage_local_time();
    EXPECT_EQ(voyage.arr_local_text, "23 0900 LT");
    EXPECT_EQ(voyage_month().month_hours, 672);
    EXPECT_EQ(wp[1].leg_dist, 55);
    EXPECT_EQ(wp[0].speed_text, "");
}

TEST_F(VoyageLegs, SpeedTexts) {
    struct Case {
        float speed;
        const char *text, *tenths;
    } cases[] = {{0.04f, "", "000"},     {0.05f, " 0.1", "001"}, {12.46f, "12.5", "125"},
                 {9.96f, "10.0", "100"}, {0, "N/A", "000"},      {5, " 5.0", "050"}};
    for (const Case &c : cases) {
        meridian_voyage({{0, c.speed}, {1, 0}});
        compute_voyage_quiet(1);
        EXPECT_EQ(wp[0].speed_text, c.text) << c.speed;
        EXPECT_EQ(wp[0].speed_tenths, c.tenths) << c.speed;
    }
}

TEST_F(VoyageLegs, CoastalLegKeepsItsDistanceAndCourse) {
    meridian_voyage({{0, 10, "CO"}, {1, 10}, {2, 0}});
    wp[1].leg_dist = 75.5f;
    wp[0].course = 12;
    wp[0].course_text = "012.0";
    wp[0].fixed_time = "010000";
    compute_voyage_quiet(1);
    EXPECT_EQ(wp[1].leg_dist, 75.5f);
    EXPECT_EQ(wp[1].leg_dist_text, "    75.5");
    EXPECT_EQ(wp[0].course_text, "012.0");
    EXPECT_EQ(wp[2].total_dist_text, "  135.5");
    EXPECT_EQ(voyage.initial_course_text, ""); // a coastal first leg has no course
}

TEST_F(VoyageLegs, RecomputingFromALaterLegKeepsEarlierTotals) {
    meridian_voyage({{0, 10}, {1, 10}, {3, 0}});
    wp[1].total_dist = 50; // as stored, not recomputed
    wp[1].course_text = "999.9";
    compute_voyage_quiet(2);
    EXPECT_EQ(wp[1].total_dist, 50);
    EXPECT_EQ(wp[1].course_text, "000.0");
    EXPECT_EQ(wp[2].total_dist, 170);
    EXPECT_EQ(wp[0].course_text, "");
}

TEST_F(VoyageLegs, SpeedRequiredAndPositionReportFigures) {
    meridian_voyage({
        {0, 10},
        {2, 10}, // previous report
        {4, 10}, // latest report
        {10, 10} // arrival
    });
    wp[0].fixed_time = "281300";
    wp[1].fixed_time = "301200"; // 120 miles in 47 h
    wp[2].fixed_time = "010000"; // next month: 120 miles in 12 h
    wp[3].fixed_time = "020000"; // 360 miles in 24 h
    voyage.pr_index = 2;
    voyage.prev_pr_index = 1;
    compute_voyage_quiet(1);
    EXPECT_EQ(voyage.pr_steaming_time, 12);
    EXPECT_EQ(voyage.pr_total_steaming_time, 59);
    EXPECT_EQ(voyage.pr_distance, 120);
    EXPECT_EQ(voyage.pr_avg_speed, 10);
    EXPECT_EQ(voyage.pr_total_avg_speed, 4.07f); // 240 miles in 59 h, to hundredths
    EXPECT_EQ(voyage.pr_speed_tenths, "100");
    EXPECT_EQ(voyage.pr_speed_required, 15);
    EXPECT_EQ(voyage.req_speed_tenths, "150");
    EXPECT_EQ(voyage.pr_course_text, "000");
}

// A course that rounds up to 360 is sent as 000, as the course question takes it:
// the first leg, the leg after a report, and the direct course of a coastal leg.
TEST_F(VoyageLegs, CourseJustWestOfNorthIsSentAs000) {
    test::VoyageBuilder route;
    route.departs("010000", "4").speed(10);
    route.at(50, 0).at(51, -0.7 / 60).track("CO").at(52, -1.4 / 60).track("RL");
    route.at(53, -2.1 / 60).at(54, 0);
    route.put();
    wp[3].leg_dist = 60;
    wp[2].fixed_time = "011000";
    voyage.pr_index = 2;
    compute_voyage_quiet(1);
    EXPECT_EQ(wp[0].course_text, "359.6");
    EXPECT_EQ(voyage.initial_course_text, "000");
    EXPECT_EQ(voyage.pr_course_text, "000");
    voyage.pr_index = 1;
    compute_voyage_quiet(1);
    EXPECT_EQ(wp[1].course_text, "359.6");
    EXPECT_EQ(voyage.pr_course_text, "000");
}

// A coastal leg has no computed course: a report on one takes the direct course to
// the next waypoint, never a course left from an earlier leg.
TEST_F(VoyageLegs, ReportOnACoastalLegTakesTheDirectCourseOnward) {
    meridian_voyage({{0, 10},
                     {2, 10, "CO"}, // the report
                     {1, 0}});
    wp[2].leg_dist = 75;
    wp[0].fixed_time = "010000";
    wp[1].fixed_time = "011200";
    voyage.pr_index = 1;
    voyage.pr_course_text = "106"; // the initial course, as a file stores it
    compute_voyage_quiet(1);
    EXPECT_EQ(voyage.pr_course_text, "180");
    EXPECT_EQ(wp[1].course_text, ""); // the coastal leg keeps its own as stored
    EXPECT_EQ(wp[2].leg_dist, 75);
}

TEST_F(VoyageLegs, ReportAtTheSameTimeAsTheOneBeforeGivesZeroFigures) {
    meridian_voyage({{0, 10}, {1, 10}, {2, 10}});
    wp[0].fixed_time = "011200";
    wp[1].fixed_time = "011200";
    wp[2].fixed_time = "011200";
    voyage.pr_index = 1;
    compute_voyage_quiet(1);
    EXPECT_EQ(voyage.pr_steaming_time, 0);
    EXPECT_EQ(voyage.pr_total_steaming_time, 0);
    EXPECT_EQ(voyage.pr_avg_speed, 0);
    EXPECT_EQ(voyage.pr_total_avg_speed, 0);
    EXPECT_EQ(voyage.pr_speed_tenths, "000");
    EXPECT_EQ(voyage.pr_speed_required, 0);
    EXPECT_EQ(voyage.pr_distance, 60);
}

TEST_F(VoyageLegs, NoSpeedRequiredWithoutADepartureTime) {
    meridian_voyage({{0, 10}, {1, 0}});
    wp[1].fixed_time = "051200";
    voyage.req_speed_tenths = "";
    voyage.arr_zone = "+1";
    compute_voyage_quiet(1);
    EXPECT_EQ(etas(), (Texts{"", "051200"}));
    EXPECT_EQ(voyage.req_speed_tenths, "");
    EXPECT_EQ(voyage.arr_local_text, "05 1100 LT");
}

TEST_F(VoyageLegs, SlowDownLegsShowTheirRpm) {
    meridian_voyage({{0, 14}, {1, 14}, {2, 13}, {3, 7}, {4, 0}});
    wp[0].fixed_time = "010000";
    plan_state().slowdown_first = 3;
    plan_state().first_rpm_leg = 1;
    propeller_model().knots_per_rpm = 0.2f;
    propeller_model().slip_offset = -1;
    compute_voyage_quiet(1);
    EXPECT_EQ(wp[0].speed_text, "14.0");
    EXPECT_EQ(wp[1].speed_text, "14.0/75");
    EXPECT_EQ(wp[2].speed_text, "13.0/70");
    EXPECT_EQ(wp[3].speed_text, " 7.0/40");
    EXPECT_EQ(wp[4].speed_text, "");

    propeller_model().knots_per_rpm = 0; // not planned: no RPM rather than a division by zero
    compute_voyage_quiet(1);
    EXPECT_EQ(wp[1].speed_text, "14.0");
}

// The computation itself works on the voyage it is given, with its inputs: the
// store, the screen and the keys play no part.
TEST_F(VoyageLegs, ComputationWorksOnTheVoyageItIsGiven) {
    meridian_voyage({{0, 10}, {1, 10}, {3, 0}});
    wp[0].fixed_time = "292300";
    wp[1].fixed_time = "300300";
    voyage.arr_zone = "-1";
    VoyageHeader header = voyage;
    std::vector<Waypoint> points(wp.begin(), wp.begin() + 3);
    const auto store = store_contents();
    menu_state().menu_mode = "J";
    console_state().key_text = "Y";
    print_at(3, 1, "list");
    const LegInputs april{.month_hours = 720, .slowdown_first = 1, .first_rpm_leg = 1};
    compute_voyage(header, points, april);
    EXPECT_EQ(points[0].speed, 15); // 60 miles in 4 hours: not kept by the keys
    EXPECT_EQ(points[1].speed, 10); // after the slow-down waypoint: its own speed
    EXPECT_EQ(points[2].eta, "301500");
    EXPECT_EQ(header.arr_local_text, "30 1600 LT");
    EXPECT_EQ(trimmed_row(3), "list");
    EXPECT_EQ(wp[2].eta, store.points[2].eta);
    EXPECT_EQ(voyage.arr_local_text, store.header.arr_local_text);

    LegInputs kept = april;
    kept.keep_speeds = true;
    kept.knots_per_rpm = 0.1f;
    kept.slip_offset = 1;
    points[0].speed = 10;
    compute_voyage(header, points, kept);
    EXPECT_EQ(points[0].speed, 10);
    EXPECT_EQ(points[1].speed_text, "10.0/90");
    LegInputs february = kept;
    february.month_hours = 672; // the ETA past the month's end wraps by the month given
    compute_voyage(header, points, february);
    EXPECT_EQ(points[2].eta, "021500");
    EXPECT_EQ(header.arr_local_text, "02 1600 LT");
}

TEST_F(VoyageLegs, VoyageOfOneWaypoint) {
    meridian_voyage({{10, 12}});
    wp[0].fixed_time = "010000";
    voyage.arr_zone = "-1";
    compute_voyage();
    EXPECT_EQ(wp[0].total_dist, 0);
    EXPECT_EQ(wp[0].eta, "010000");
    EXPECT_EQ(wp[0].speed_text, "");
    EXPECT_EQ(voyage.req_speed_tenths, "000");
    EXPECT_EQ(voyage.arr_local_text, "01 0100 LT");
}

// New York to Rotterdam in March: rhumb line out of the approaches, a great circle
// across, a coastal leg up the Channel with its distance typed, and rhumb lines
// over the Greenwich meridian, departing the 25th with a required arrival on the
// 4th of April. The expected table was computed apart from this program, by a
// separate script that applies the same rules (double-precision formulas, single
// rounding of the stored values); the great-circle leg agrees with the haversine
// distance on the sphere (2492.1032) and its initial course with atan2 (056.79).
TEST_F(VoyageLegs, AtlanticCrossing) {
    struct Point {
        int lat_d;
        float lat_m;
        int lon_d;
        float lon_m;
        const char *lon_hemi, *track;
        float speed;
    } points[] = {
        {40, 27, 73, 49, "W", "RL", 16}, // Ambrose
        {40, 30, 69, 0, "W", "GC", 16},  // south of Nantucket
        {49, 40, 10, 0, "W", "RL", 16},  // approaches of the Channel
        {49, 50, 6, 30, "W", "CO", 14},  // Bishop Rock
        {51, 0, 1, 30, "E", "RL", 12},   // Dover Strait
        {52, 0, 3, 50, "E", "RL", 0},    // Maas Center
    };
    test::VoyageBuilder route;
    route.zone("-2").departs("250600", "3");
    for (const Point &p : points) {
        const float lat = p.lat_d + p.lat_m / 60, lon = p.lon_d + p.lon_m / 60;
        route.track(p.track).speed(p.speed).at(lat, p.lon_hemi == std::string("W") ? -lon : lon);
    }
    route.put();
    wp[5].track_type = TrackType::rhumb_line; // the arrival's as listed
    wp[4].leg_dist = 318.5f;
    wp[3].course_text = "";
    wp[5].fixed_time = "041800";
    compute_voyage();

    const Texts course = {"089.2", "056.8", "085.8", "", "055.5", ""};
    const Texts leg = {"", "   220.7", "  2492.1", "   136.4", "   318.5", "   106.0"};
    const Texts total = {"", "  220.7", " 2712.8", " 2849.3", " 3167.8", " 3273.8"};
    const Texts eta = {"250600", "252259", "022249", "030919", "040950", "041800"};
    const float legs[] = {0, 220.7260f, 2492.1028f, 136.4389f, 318.5f, 105.9946f};
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(wp[i].course_text, course[i]) << i;
        EXPECT_EQ(wp[i].leg_dist_text, leg[i]) << i;
        EXPECT_EQ(wp[i].total_dist_text, total[i]) << i;
        EXPECT_EQ(wp[i].eta, eta[i]) << i;
        EXPECT_NEAR(wp[i].leg_dist, legs[i], 0.0005) << i;
        if (i < 5) {
            EXPECT_NEAR(wp[i].speed, 12.99112f, 0.00001) << i; // 3273.76 miles in 252 hours
            EXPECT_EQ(wp[i].speed_text, "13.0") << i;
            EXPECT_EQ(wp[i].speed_tenths, "130") << i;
        }
    }
    EXPECT_NEAR(wp[5].total_dist, 3273.7625f, 0.001);
    EXPECT_NEAR(wp[1].course, 56.79166f, 0.0001);
    EXPECT_EQ(wp[5].speed_text, "");
    EXPECT_EQ(voyage.initial_course_text, "089");
    EXPECT_EQ(voyage.req_speed_tenths, "130");
    EXPECT_EQ(voyage.arr_local_text, "04 2000 LT");
    EXPECT_EQ(voyage_month().month_hours, 744);
}

} // namespace
