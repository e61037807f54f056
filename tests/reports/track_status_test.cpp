// The track status panel of the waypoint file menu on the test clock: its rows,
// the refresh on a change of the minute only, the engine orders announced, falling
// due with the alarm and ending at manoeuvring speed, a voyage without slow-down
// points and a ship arrived by reckoning.
#include "tests/reports/engine_fixture.h"
#include "tests/support/track_display_double.h"

#include "menus/file_menu.h"
#include "menus/startup.h"
#include "reports/rpm_planning.h"
#include "reports/track_status.h"
#include "sailing/clock.h"
#include "screens/clock_screen.h"

#include <string>

namespace {

// The track status of the reports, its redraws counted.
test::TrackDisplayDouble counted_display;

class TrackStatus : public test::EngineTest {
  protected:
    const platform::DateTime fix_plus_two_hours{2026, 12, 23, 0, 0, 0};

    void SetUp() override {
        EngineTest::SetUp();
        fixed_voyage();
        counted_display.on_redraw = refresh_track_status;
        counted_display.on_order_start = start_order_tracking_now;
        install_track_display(&counted_display);
        counted_display.redraws = 0;
    }
    // Mode R with 70 RPM for 30 minutes, manoeuvring at 40 RPM 10 miles out, for
    // an arrival at 231200: the step starts at 303.5 miles (15-03.5 N), manoeuvring
    // speed at 310 miles (15-10.0 N).
    void plan_slow_down_points(const std::string &arrival = "231200") {
        schedule({{"70", "30"}});
        wp[5].fixed_time = arrival;
        keys.set_now(fix_plus_two_hours);
        menu_state().menu_mode = "R";
        keys.type("75{CR}40{CR}10{CR}");
        ASSERT_TRUE(run([] { plan_slow_down("R"); }));
        ASSERT_EQ(plan_state().slowdown_first, 5);
    }
    // The file menu with auto-track switched on by "T" at fix_plus_two_hours,
    // then the script.
    bool track(const std::string &script,
               const platform::DateTime &start = {2026, 12, 23, 0, 0, 0}) {
        keys = {};
        keys.set_now(start);
        auto_track_state().auto_track = 0;
        counted_display.redraws = 0;
        keys.type("T" + script);
        return run([] { waypoint_file_menu(); });
    }
    std::string panel_row(int r) { return trimmed_row(r); }
};

TEST_F(TrackStatus, ThePanelShowsTheDrPositionAndTheNextOrder) {
    plan_slow_down_points();
    EXPECT_FALSE(track(""));
    EXPECT_EQ(auto_track_state().auto_track, 1);
    EXPECT_EQ(panel_row(18), "  Time: 23 00:00 GMT     BASED ON 222200 FIX");
    // From the fix the DR keeps to the plan: 13.55 knots to the first slow-down
    // point at 231004, the arrival at the required 231200.
    EXPECT_EQ(panel_row(19),
              "  DR position: 12-47.1 N   20-00.0 W   Crse: 000.0 True    Speed: 13.55 kts");
    EXPECT_EQ(panel_row(20), "  Dist. to next wayp: (3) 32.9 mi      ETA PILOT 23 11:00 LT");
    EXPECT_EQ(panel_row(21),
              "         >>> Decrease to 70 RPM in 15-03.5 N  20-00.0 W  @ 23 09:04 LT");
    for (int r = 17; r <= 22; ++r) EXPECT_EQ(cell(r, 79).bg, 4) << r;
}

TEST_F(TrackStatus, AnOrderOnAWaypointIsAnnounced) {
    // Manoeuvring speed 60 miles out, on waypoint 4 at 260 miles: the ETA and the
    // first order are shown as with the point between waypoints. The step begins
    // 0.5 + 60 / 7 hours before the required 232000: at 231056.
    schedule({{"70", "30"}});
    wp[5].fixed_time = "232000";
    keys.set_now(fix_plus_two_hours);
    menu_state().menu_mode = "R";
    keys.type("75{CR}40{CR}60{CR}");
    ASSERT_TRUE(run([] { plan_slow_down("R"); }));
    EXPECT_FALSE(track(""));
    EXPECT_EQ(panel_row(20), "  Dist. to next wayp: (3) 42.4 mi      ETA PILOT 23 19:00 LT");
    EXPECT_EQ(panel_row(21),
              "         >>> Decrease to 70 RPM in 14-13.5 N  20-00.0 W  @ 23 09:56 LT");
}

TEST_F(TrackStatus, RefreshesOnlyWhenTheMinuteChanges) {
    plan_slow_down_points();
    EXPECT_FALSE(track("{+30s}{+29s}"));
    EXPECT_EQ(counted_display.redraws, 0);
    EXPECT_EQ(text_at(18, 9, 8), "23 00:00");
    EXPECT_FALSE(track("{+30s}{+29s}{+2s}"));
    EXPECT_EQ(counted_display.redraws, 1);
    EXPECT_EQ(text_at(18, 9, 8), "23 00:01");
    EXPECT_EQ(text_at(19, 16, 9), "12-47.3 N");
}

TEST_F(TrackStatus, AnOrderFallingDueBlinksAndSoundsTheAlarm) {
    // The step begins at the planned 231004, at the minute it names.
    plan_slow_down_points();
    EXPECT_FALSE(track("{+36180s}{+59s}")); // 231003:59
    EXPECT_EQ(keys.tones, 0);
    EXPECT_FALSE(track("{+36240s}")); // 231004: due, the alarm sounding
    EXPECT_EQ(panel_row(21), std::string(24, ' ') + "<<< DECREASE TO 70 RPM >>>");
    EXPECT_TRUE(cell(21, 25).blink);
    EXPECT_EQ(cell(21, 25).fg, 14);
    EXPECT_EQ(text_at(24, 23, 26), "SPACE BAR to silence alarm");
    EXPECT_EQ(cell(24, 23).bg, 1);
    EXPECT_EQ(keys.tones, 1);

    // Silenced: the next order, manoeuvring speed 6.5 miles on at 13 knots.
    EXPECT_FALSE(track("{+36240s} "));
    EXPECT_EQ(panel_row(21),
              "         >>> Decrease to 40 RPM in 15-10.0 N  20-00.0 W  @ 23 09:34 LT");
    EXPECT_EQ(trimmed_row(24), "");
    EXPECT_EQ(cell(24, 1).bg, 1);
    EXPECT_EQ(cell(21, 10).fg, 14);
    EXPECT_EQ(cell(21, 10).bg, 4);

    // The last order falls due; after it no alarm sounds again.
    EXPECT_FALSE(track("{+36240s} {+1800s} {+600s}{+600s}"));
    EXPECT_EQ(keys.tones, 2);
    EXPECT_EQ(panel_row(21), std::string(27, ' ') + ">>> 40 RPM manuevering speed");
}

TEST_F(TrackStatus, OrdersDueBeforeSwitchingOnAreNotSounded) {
    // Arriving at 231300 the step begins at 231104, manoeuvring speed at 231134.
    // Switched on at 231110 the first order is behind: the next one is announced,
    // and only it sounds.
    plan_slow_down_points("231300");
    EXPECT_EQ(wp[5].fixed_time, "231104");
    const platform::DateTime switched_on{2026, 12, 23, 11, 10, 0};
    EXPECT_FALSE(track("", switched_on));
    EXPECT_EQ(keys.tones, 0);
    EXPECT_EQ(panel_row(21),
              "         >>> Decrease to 40 RPM in 15-10.0 N  20-00.0 W  @ 23 10:34 LT");
    EXPECT_FALSE(track("{+1440s}", switched_on)); // 231134
    EXPECT_EQ(panel_row(21),
              std::string(24, ' ') + "<<< DECREASE TO 40 RPM - MANUEVERING SPEED >>>");
    EXPECT_EQ(keys.tones, 1);
}

TEST_F(TrackStatus, AnOrderDueInTheMainMenuSoundsOnReturningOnce) {
    // Switched on at 231030, the officer in the main menu over the first order's
    // time, 231104: back in the waypoint file menu at 231110 the order falls due
    // at once, and only once.
    plan_slow_down_points("231300");
    keys = {};
    keys.set_now({2026, 12, 23, 10, 30, 0});
    keys.type("WTQ{+2400s}W {+60s}{+60s}");
    EXPECT_FALSE(run([] { main_menu(); }));
    EXPECT_EQ(keys.tones, 1);
    EXPECT_EQ(panel_row(21),
              "         >>> Decrease to 40 RPM in 15-10.0 N  20-00.0 W  @ 23 10:34 LT");
}

TEST_F(TrackStatus, WithoutSlowDownPointsTheEtaIsMarkedAndNoAlarmSounds) {
    EXPECT_FALSE(track("", {2026, 12, 23, 10, 0, 0}));
    // 180 miles at 14 knots from 222200: 231051 GMT, 0951 local time.
    EXPECT_EQ(panel_row(20), "  Dist. to next wayp: (5) 12 mi        ETA PILOT 23 09:51 LT *");
    EXPECT_EQ(panel_row(21), "  * This ETA makes no allowance for slowing down prior to arrival");
    EXPECT_EQ(keys.tones, 0);
}

TEST_F(TrackStatus, ArrivedByReckoningShowsNothingBeyondTheLabels) {
    EXPECT_FALSE(track("", {2026, 12, 23, 11, 0, 0})); // past 231051
    EXPECT_EQ(panel_row(19).substr(0, 20), "  DR position: PILOT");
    EXPECT_EQ(panel_row(20), "  Dist. to next wayp:                  ETA PILOT");
    EXPECT_EQ(panel_row(21), "");
}

TEST_F(TrackStatus, OnlyTheWaypointFileMenuRefreshesThePanel) {
    plan_slow_down_points();
    keys = {};
    keys.set_now(fix_plus_two_hours);
    keys.type("WTQ{+120s}");
    EXPECT_FALSE(run([] { main_menu(); }));
    EXPECT_EQ(auto_track_state().track_refresh, 0);
    EXPECT_EQ(counted_display.redraws, 0);
    keys.type("W{+60s}");
    EXPECT_FALSE(run([] { main_menu(); }));
    EXPECT_EQ(auto_track_state().track_refresh, 1);
    EXPECT_EQ(counted_display.redraws, 1);
}

} // namespace
