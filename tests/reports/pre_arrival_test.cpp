// The pre-arrival position typed as the officer types it, on a meridian voyage of
// 412 miles at 12 knots from 221200: the point 12 miles out relabels a waypoint
// within 0.1 mile or becomes a new one, the AMVER speed adjustment, the refusals.
#include "tests/reports/engine_fixture.h"

#include "reports/leg_point.h"
#include "reports/pre_arrival.h"
#include "screens/voyage_compute.h"
#include "tests/support/voyage_builder.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class PreArrival : public test::EngineTest {
  protected:
    // Waypoints at the miles given, 12 knots, departure at 221200.
    void voyage_at(const std::vector<double> &miles) {
        meridian_voyage(miles, 12);
        compute_voyage_quiet(1);
    }
    bool insert(const std::string &script) {
        menu_state().menu_mode = "J";
        keys.type(script);
        return run([] { insert_pre_arrival(); });
    }
};

TEST_F(PreArrival, APointWithinATenthOfAMileOfAWaypointOnlyRelabelsIt) {
    voyage_at({0, 200, 399.95, 412});
    ASSERT_TRUE(insert("12{CR}PILOT BOARDING{CR}N{CR}"));
    EXPECT_EQ(planning_state().pre_arrival_done, 1);
    EXPECT_EQ(voyage.wp_count, 3);
    EXPECT_EQ(wp[2].label, "PILOT BOARDING");
    EXPECT_EQ(wp[2].fixed_time, "");
}

TEST_F(PreArrival, OtherwiseANewWaypointGoesOnTheLegThatHoldsIt) {
    voyage_at({0, 200, 399.8, 412});
    EXPECT_FALSE(insert("12{CR}PILOT{CR}"));
    // The whole screen: tests/screens/pre_arrival_new_waypoint.screen
    keys = {};
    ASSERT_TRUE(insert("12{CR}PILOT{CR}N231000{CR}"));
    EXPECT_EQ(voyage.wp_count, 4);
    const Waypoint &w = wp[3];
    EXPECT_EQ(w.lat_text, "16-40.0 N");
    EXPECT_EQ(w.lon_text, " 20-00.0 W");
    EXPECT_EQ(w.lat_compact, "1640N");
    EXPECT_EQ(w.lon_compact, "02000W");
    EXPECT_EQ(w.label, "PILOT");
    EXPECT_EQ(w.fixed_time, "231000");
    EXPECT_EQ(w.track_type, TrackType::rhumb_line);
    EXPECT_FLOAT_EQ(w.total_dist, 400);
    EXPECT_FLOAT_EQ(wp[4].total_dist, 412);
    EXPECT_EQ(wp[4].eta, "231100"); // 12 miles at 12 knots after the typed time
}

TEST_F(PreArrival, ADistanceNotBelowTheTotalIsRefused) {
    voyage_at({0, 200, 399.8, 412});
    ASSERT_TRUE(insert("412{CR}0{CR}{CR}"));
    EXPECT_EQ(keys.beeps, 2);
    EXPECT_EQ(planning_state().pre_arrival_done, 0);
    EXPECT_EQ(voyage.wp_count, 3);
}

TEST_F(PreArrival, SpeedAdjustmentFixesThePointAndTheRequiredArrival) {
    voyage_at({0, 200, 399.8, 405, 412});
    wp[3].label = "FAIRWAY BUOY";
    ASSERT_TRUE(insert("12{CR}PILOT{CR}Y240000{CR}"));
    // The new point keeps its ETA at 12 knots as its time; the last 12 miles run
    // at the speed that meets 240000 and merge into one coastal leg.
    ASSERT_EQ(voyage.wp_count, 4);
    EXPECT_EQ(wp[3].label, "PILOT");
    EXPECT_EQ(wp[3].eta, "232120");
    EXPECT_EQ(wp[3].fixed_time, "232120");
    EXPECT_NEAR(wp[3].speed, 4.5f, 1e-4);
    EXPECT_EQ(wp[3].track_type, TrackType::coastal);
    EXPECT_NEAR(wp[4].leg_dist, 12, 1e-3);
    EXPECT_EQ(wp[4].fixed_time, "240000");
    EXPECT_EQ(wp[4].eta, "240000");
    EXPECT_EQ(wp[2].track_type, TrackType::rhumb_line);
}

TEST_F(PreArrival, WithoutATypedTimeThereIsNoAdjustment) {
    voyage_at({0, 200, 399.8, 405, 412});
    ASSERT_TRUE(insert("12{CR}PILOT{CR}Y{CR}"));
    EXPECT_EQ(voyage.wp_count, 5);
    EXPECT_EQ(wp[3].fixed_time, "");
    EXPECT_EQ(wp[3].track_type, TrackType::rhumb_line);
}

TEST_F(PreArrival, WithASlowDownPlanNoTimeIsAsked) {
    voyage_at({0, 200, 399.8, 412});
    plan_state().slowdown_first = 2;
    ASSERT_TRUE(insert("12{CR}PILOT{CR}"));
    EXPECT_EQ(voyage.wp_count, 4);
    EXPECT_EQ(wp[3].fixed_time, "");
    EXPECT_EQ(plan_state().slowdown_first, 2); // inserted after the slow-down's first waypoint
}

TEST_F(PreArrival, WithoutDepartureTimeOnlyTheTimeIsAsked) {
    voyage_at({0, 200, 399.8, 412});
    wp[0].fixed_time = "";
    EXPECT_FALSE(insert("12{CR}PILOT{CR}"));
    EXPECT_EQ(trimmed_row(7), "     ARRIVAL DATE/TIME (GMT): DDHHMM");
}

TEST_F(PreArrival, NoRoomBeyondSixtyOneWaypointsLeavesTheVoyageAsItWas) {
    std::vector<double> miles;
    for (int i = 0; i <= 60; ++i) miles.push_back(i * 10.0);
    voyage_at(miles);
    ASSERT_TRUE(insert("15{CR}x"));
    EXPECT_EQ(planning_state().pre_arrival_done, 0);
    EXPECT_EQ(voyage.wp_count, 60);
    EXPECT_EQ(trimmed_row(5), "* 61 waypoints: there is no room for the pre-arrival position.");
    // A point on a waypoint still only relabels it.
    keys = {};
    ASSERT_TRUE(insert("10{CR}PILOT{CR}N{CR}"));
    EXPECT_EQ(wp[59].label, "PILOT");
}

} // namespace

// A departure without hemispheres at 0-0 on a voyage to the pole: its first leg,
// sailed the whole way, would run past the pole. A point placed on it stays at
// the leg's start instead of taking a position that is no number (which the land
// check of the list then could not follow).
TEST_F(PreArrival, APointOnALegThatRunsPastThePoleStaysAtItsStart) {
    test::VoyageBuilder route;
    route.names("NOWHERE", "POLE").departs("221200", "12").speed(12).track("GC");
    route.at(0, 0).at(89.998337, 120.5).at(90, 179.998337).put();
    wp[0].lat_hemi = wp[0].lon_hemi = Hemisphere::other;
    wp[0].track_type = TrackType::none;
    compute_voyage_quiet(1);
    Waypoint point;
    place_on_leg(0, 5488.7f, point);
    EXPECT_TRUE(std::isfinite(point.lat_deg) && std::isfinite(point.lon_deg));
    EXPECT_EQ(point.lat_text, wp[0].lat_text);
}
