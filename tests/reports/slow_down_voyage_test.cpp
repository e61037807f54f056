// A slow-down plan followed from planning to the pilot station on the test clock:
// a schedule step so short that two slow-down points fall on one place, the
// points on the track as computed, and every engine order's alarm at the minute
// the list gives it.
#include "tests/support/program_test.h"
#include "tests/support/track_display_double.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/file_menu.h"
#include "menus/startup.h"
#include "reports/rpm_planning.h"
#include "reports/track_status.h"
#include "sailing/text_forms.h"
#include "sailing/voyage_legs.h"
#include "screens/clock_screen.h"
#include "screens/voyage_compute.h"
#include "setup/setup_record.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

class SlowDownVoyage : public test::ProgramTest {
  protected:
    // The reports' track status, installed as start-up installs it.
    test::TrackDisplayDouble display;
    // The sample ship (105 RPM for 19.5 knots; 80 RPM for 20 minutes, 60 for 15,
    // 45 for 10) with its last step cut to 0.3 minutes; north along 030 W from
    // 40-00.0 N to 47-30.0 N, departing 030000 in January, a fix at 44-00.0 N at
    // 031600 (15 knots).
    void SetUp() override {
        ProgramTest::SetUp();
        use_sample_setup();
        setup.slowdown_minutes[2] = "0.3";
        test::VoyageBuilder route;
        route.names("BISHOP", "PILOT STN").zone("+2").departs("030000", "1").speed(15);
        route.at(40, -30).at(44, -30).at(47.5, -30).put();
        working_file = "MERIDIAN";
        wp[1].fixed_time = "031600";
        compute_voyage_quiet(1);
        display.on_redraw = refresh_track_status;
        display.on_order_start = start_order_tracking_now;
        install_track_display(&display);
        keys.poll_ms = 0;
    }
    // Mode O at 90 RPM, manoeuvring at 40 RPM, to arrive at 040800; the clock at
    // 040350.
    void plan() {
        keys.set_now({2027, 1, 4, 3, 50, 0});
        menu_state().menu_mode = "O";
        keys.type("90{CR}40{CR}040800{CR}");
        ASSERT_TRUE(run([] { plan_slow_down("O"); }));
    }
    // The waypoint file menu from 040350 with auto-track switched on, the clock
    // moved a minute at a time to end; an alarm is silenced at its first tone.
    bool track_until(const platform::DateTime &end) {
        keys = {};
        keys.poll_ms = 0;
        keys.set_now({2027, 1, 4, 3, 50, 0});
        auto_track_state().auto_track = 0;
        std::string script = "T";
        const int minutes = (end.hour - 3) * 60 + end.minute - 50;
        for (int m = 0; m < minutes; ++m) script += "{+60s} ";
        keys.type(script);
        return run([] { waypoint_file_menu(); });
    }
    // The GMT minutes (DDHHMM) at which the alarm sounded.
    std::vector<std::string> alarm_minutes() const {
        std::vector<std::string> minutes;
        for (const platform::DateTime &t : keys.tone_times) {
            char text[8];
            std::snprintf(text, sizeof text, "%02d%02d%02d", t.day, t.hour, t.minute);
            minutes.push_back(text);
        }
        return minutes;
    }
};

// The legs as the list shows them: position, distance, speed/RPM, ETA, label.
std::string legs() {
    std::string text;
    for (int i = 0; i <= voyage.wp_count; ++i)
        text += wp[i].lat_text + "|" + wp[i].course_text + "|" + wp[i].leg_dist_text + "|" +
                wp[i].speed_text + "|" + wp[i].eta + "|" + wp[i].label + "\n";
    return text;
}

// The ETAs of the labelled slow-down points: the times of the engine orders.
std::vector<std::string> order_etas() {
    std::vector<std::string> etas;
    for (int i = plan_state().slowdown_first; i < voyage.wp_count; ++i)
        if (!wp[i].label.empty()) etas.push_back(wp[i].eta);
    return etas;
}

TEST_F(SlowDownVoyage, StepsOfNoLengthMergeAndEveryAlarmSoundsAtItsPlannedMinute) {
    plan();
    // The 45 RPM step would run 0.03 mile: its point and the manoeuvring point are
    // one, which takes the manoeuvring order. The points lie on the meridian as
    // computed (the course stays 000.0), every leg has a length and a speed.
    EXPECT_EQ(legs(), "40-00.0 N|000.0||15.0/90|030000|\n"
                      "44-00.0 N|000.0|   240.0|15.0/90|031600|\n"
                      "47-06.0 N|000.0|   186.0|13.1/80|040424|DECREASE TO 80 RPM\n"
                      "47-10.4 N|000.0|     4.4| 9.4/60|040444|DECREASE TO 60 RPM\n"
                      "47-12.8 N|000.0|     2.4| 5.7/40|040459|"
                      "DECREASE TO 40 RPM - MANUEVERING SPEED\n"
                      "47-30.0 N||    17.2||040800|\n");
    EXPECT_NEAR(wp[3].lat_deg, 47.17353, 1e-5); // not 47.17333 of its text
    EXPECT_FALSE(track_until({2027, 1, 4, 8, 10, 0}));
    EXPECT_EQ(alarm_minutes(), order_etas());

    // At the second order the panel agrees with the list: the ship on the point,
    // 2.4 miles to the next, the arrival at the required time (zone +2).
    EXPECT_FALSE(track_until({2027, 1, 4, 4, 44, 0}));
    EXPECT_EQ(trimmed_row(19),
              "  DR position: 47-10.4 N   30-00.0 W   Crse: 000.0 True    Speed: 9.43 kts");
    EXPECT_EQ(trimmed_row(20), "  Dist. to next wayp: (4) 2.4 mi       ETA PILOT STN 04 06:00 LT");
    EXPECT_EQ(trimmed_row(21),
              "         >>> Decrease to 40 RPM in 47-12.8 N  30-00.0 W  @ 04 02:59 LT");
}

TEST_F(SlowDownVoyage, PlannedSlowerThanTheFixesTheReckoningKeepsToThePlan) {
    // Mode R for 041100, manoeuvring speed 17 miles out: from the fix to the first
    // order (040726) the ship must make 12.1 knots; at the 15 knots made good
    // between the fixes she would be there at 040441, and every order would fall
    // due almost three hours early.
    keys.set_now({2027, 1, 4, 3, 50, 0});
    menu_state().menu_mode = "R";
    keys.type("90{CR}40{CR}041100{CR}17{CR}");
    ASSERT_TRUE(run([] { plan_slow_down("R"); }));
    EXPECT_EQ(wp[1].speed_text, "12.1/74");
    EXPECT_FALSE(track_until({2027, 1, 4, 11, 10, 0}));
    EXPECT_EQ(alarm_minutes(), order_etas());
    EXPECT_EQ(alarm_minutes().front(), "040726");

    // At 040600 the panel has the ship where the list has her: 17.3 miles (1.4
    // hours at 12.1 knots) before the first order, arriving at 041100 (0900 local).
    EXPECT_FALSE(track_until({2027, 1, 4, 6, 0, 0}));
    EXPECT_EQ(trimmed_row(20), "  Dist. to next wayp: (2) 17.3 mi      ETA PILOT STN 04 09:00 LT");
}

TEST_F(SlowDownVoyage, AfterAClockJumpPastTwoOrdersTheLatestSoundsOnce) {
    plan();
    keys = {};
    keys.poll_ms = 0;
    keys.set_now({2027, 1, 4, 3, 50, 0});
    keys.type("T{+3240s}"); // 040444: the orders of 0424 and 0444 are due
    EXPECT_FALSE(run([] { waypoint_file_menu(); }));
    EXPECT_EQ(keys.tones, 1);
    EXPECT_EQ(trimmed_row(21), std::string(24, ' ') + "<<< DECREASE TO 60 RPM >>>");
    keys.type(" {+60s}{+60s}");
    EXPECT_FALSE(run([] { waypoint_file_menu(); }));
    EXPECT_EQ(keys.tones, 1);
    EXPECT_EQ(trimmed_row(21),
              "         >>> Decrease to 40 RPM in 47-12.8 N  30-00.0 W  @ 04 02:59 LT");
}

TEST_F(SlowDownVoyage, BackFromTheMainMenuTheLatestOrderDueSoundsOnce) {
    plan();
    keys = {};
    keys.poll_ms = 0;
    keys.set_now({2027, 1, 4, 3, 50, 0});
    // Tracking, then the main menu from 0350 to 0445, then the file menu again.
    keys.type("WTQ{+3300s}W {+60s}{+60s}");
    EXPECT_FALSE(run([] { main_menu(); }));
    EXPECT_EQ(keys.tones, 1);
    EXPECT_EQ(keys.tone_times.front().minute, 45);
    EXPECT_EQ(trimmed_row(21),
              "         >>> Decrease to 40 RPM in 47-12.8 N  30-00.0 W  @ 04 02:59 LT");
}

} // namespace
