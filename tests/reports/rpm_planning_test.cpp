// RPM required and slow-down planning typed as the officer types it, on a meridian
// voyage with fixes at 221200 (departure) and 222200 (140 miles on: 14 knots) and
// the clock at 230000: the dialogue, the slow-down points written into the voyage,
// their times and RPMs, and every refusal.
#include "tests/reports/engine_fixture.h"

#include "menus/file_menu.h"
#include "reports/rpm_planning.h"
#include "voyagefile/voyage_file.h"

#include <filesystem>

#include <string>

namespace {

class RpmPlanning : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        fixed_voyage();
        keys.set_now({2026, 12, 23, 0, 0, 0});
    }
    // The planning of mode run by the whole script; true when it completed.
    bool planned = false;
    bool plan(const std::string &mode, const std::string &script) {
        menu_state().menu_mode = mode;
        keys.type(script);
        return run([&] { planned = plan_slow_down(mode); });
    }
    static std::string labels() {
        std::string text;
        for (int i = 0; i <= voyage.wp_count; ++i) text += wp[i].label + "|";
        return text;
    }
};

TEST_F(RpmPlanning, ModeOWithoutScheduleFindsWhereToSlowDown) {
    // Stopped at the manoeuvring RPM: the speed, the RPM typed and the slip.
    EXPECT_FALSE(plan("O", "75{CR}"));
    // The whole screen: tests/screens/slow_down_stopped_at_manoeuvring_rpm.screen
    EXPECT_FLOAT_EQ(propeller_model().knots_per_rpm, 0.2f);
    EXPECT_NEAR(propeller_model().slip_offset, -1, 1e-5);
    EXPECT_EQ(voyage.wp_count, 5); // nothing inserted yet

    // 40 RPM make 7 knots; arriving at 231200 (14 hours after the fix) the ship
    // keeps 14 knots until 16 miles before the arrival.
    keys = {};
    keys.set_now({2026, 12, 23, 0, 0, 0});
    ASSERT_TRUE(plan("O", "75{CR}40{CR}231200{CR}"));
    EXPECT_TRUE(planned);
    EXPECT_EQ(voyage.wp_count, 6);
    EXPECT_EQ(plan_state().slowdown_first, 5);
    EXPECT_EQ(plan_state().first_rpm_leg, 0);
    EXPECT_EQ(labels(), "|||||DECREASE TO 40 RPM - MANUEVERING SPEED||");
    const Waypoint &point = wp[5];
    EXPECT_EQ(point.lat_text, "15-04.0 N");
    EXPECT_EQ(point.lon_text, " 20-00.0 W");
    EXPECT_EQ(point.lat_compact, "1504N");
    EXPECT_EQ(point.track_type, TrackType::rhumb_line);
    EXPECT_FLOAT_EQ(wp[5].total_dist, 304);
    // The point is passed 16 / 7 hours before the required arrival.
    EXPECT_EQ(point.fixed_time, "230943");
    EXPECT_EQ(wp[6].fixed_time, "");
    EXPECT_EQ(wp[6].eta, "231200");
    EXPECT_EQ(wp[2].speed_text, "14.0/75");
    EXPECT_EQ(wp[5].speed_text, " 7.0/40");
}

TEST_F(RpmPlanning, ModeRPlacesTheScheduleAtThePilotDistance) {
    schedule({{"70", "30"}});
    wp[5].fixed_time = "231200";
    ASSERT_TRUE(plan("R", "75{CR}40{CR}10{CR}"));
    EXPECT_EQ(voyage.wp_count, 7);
    EXPECT_EQ(plan_state().slowdown_first, 5);
    EXPECT_EQ(labels(), "|||||DECREASE TO 70 RPM|DECREASE TO 40 RPM - MANUEVERING SPEED||");
    // 70 RPM for 30 minutes at 13 knots run 6.5 miles: the step starts 16.5
    // miles before the arrival, manoeuvring speed 10 miles before it.
    EXPECT_FLOAT_EQ(wp[5].total_dist, 303.5f);
    EXPECT_EQ(wp[5].lat_text, "15-03.5 N");
    EXPECT_FLOAT_EQ(wp[6].total_dist, 310);
    EXPECT_EQ(wp[6].lat_text, "15-10.0 N");
    // The first step is passed 0.5 + 10/7 hours before 231200; until then the
    // ship must make 163.5 miles in 12.07 hours: 13.5 knots at 73 RPM.
    EXPECT_EQ(wp[5].fixed_time, "231004");
    EXPECT_EQ(wp[2].speed_text, "13.5/73");
    EXPECT_EQ(wp[5].speed_text, "13.0/70");
    EXPECT_EQ(wp[6].speed_text, " 7.0/40");
    EXPECT_EQ(wp[7].eta, "231200");
}

TEST_F(RpmPlanning, APointOnAWaypointTakesItInsteadOfALegOfNoLength) {
    // Manoeuvring speed 60 miles out falls on waypoint 4 (260 miles); on a voyage
    // of waypoints 5 miles apart, 10 miles out on the one at 410 miles, whose total
    // in single precision lies a trifle beyond, so the point comes before it. That
    // waypoint takes the order, its label and speed; no waypoint is doubled, and
    // no leg runs at no speed.
    struct Case {
        std::vector<double> miles;
        std::string distance;
        int wp_count, first, on_waypoint;
        float at; // miles from the departure
    };
    std::vector<double> five_apart{0, 60, 140};
    for (int i = 3; i <= 58; ++i) five_apart.push_back(140 + (i - 2) * 5.0);
    const Case cases[] = {
        {{0, 60, 140, 200, 260, 320}, "60", 6, 4, 5, 260},
        {five_apart, "10", 59, 55, 57, 410},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.distance);
        plan_state().slowdown_first = 0;
        fixed_voyage(c.miles);
        const int n = voyage.wp_count;
        wp[n].fixed_time = "232000";
        compute_voyage_quiet(1);
        schedule({{"70", "30"}});
        keys = {};
        keys.set_now({2026, 12, 23, 0, 0, 0});
        ASSERT_TRUE(plan("R", "75{CR}40{CR}" + c.distance + "{CR}"));
        EXPECT_EQ(voyage.wp_count, c.wp_count);
        const int m = c.on_waypoint;
        EXPECT_EQ(plan_state().slowdown_first, c.first);
        EXPECT_EQ(wp[c.first].label, "DECREASE TO 70 RPM");
        EXPECT_EQ(wp[m].label, "DECREASE TO 40 RPM - MANUEVERING SPEED");
        EXPECT_NEAR(wp[m].total_dist, c.at, 0.01);
        EXPECT_EQ(wp[m].speed_text, " 7.0/40");
        EXPECT_NE(wp[m - 1].lat_text, wp[m].lat_text);
        EXPECT_NE(wp[m + 1].lat_text, wp[m].lat_text);
        for (int i = 0; i < voyage.wp_count; ++i) EXPECT_GT(wp[i].speed, 0) << i;
        EXPECT_EQ(wp[voyage.wp_count].eta, "232000");
    }
}

TEST_F(RpmPlanning, ModeRRefusesASlowDownThatWouldBeginBeforeThePresentTime) {
    // 70 RPM for 30 minutes and 10 miles at 7 knots: the first slow-down point is
    // passed 1.93 hours before the required arrival; two hours after the fix it
    // must still lie ahead in time, also across the month's end.
    struct Case {
        std::string departure, fix;
        platform::DateTime now;
        std::string arrival;
        bool planned;
    };
    const Case cases[] = {
        {"221200", "222200", {2026, 12, 23, 0, 0, 0}, "230200", true},
        {"221200", "222200", {2026, 12, 23, 0, 0, 0}, "230130", false},
        {"221200", "222200", {2026, 12, 23, 0, 0, 0}, "222330", false},
        {"311200", "312200", {2027, 1, 1, 0, 0, 0}, "010200", true},
        {"311200", "312200", {2027, 1, 1, 0, 0, 0}, "010130", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fix + " " + c.arrival);
        plan_state().slowdown_first = 0;
        fixed_voyage();
        wp[0].fixed_time = c.departure;
        wp[2].fixed_time = c.fix;
        wp[5].fixed_time = c.arrival;
        compute_voyage_quiet(1);
        schedule({{"70", "30"}});
        keys = {};
        keys.set_now(c.now);
        EXPECT_TRUE(plan("R", "75{CR}40{CR}10{CR}x"));
        EXPECT_EQ(planned, c.planned);
        EXPECT_EQ(voyage.wp_count, c.planned ? 7 : 5);
        if (!c.planned) {
            EXPECT_EQ(trimmed_row(2),
                      "   * Too late: the slow-down must begin before the present time.");
            EXPECT_EQ(wp[5].fixed_time, c.arrival);
        }
    }
}

TEST_F(RpmPlanning, ModeRBoxAndNote) {
    EXPECT_FALSE(plan("R", ""));
    // The whole screen: tests/screens/rpm_required_box_and_note.screen
}

TEST_F(RpmPlanning, PilotDistanceBelowTheMinimumIsRefused) {
    setup.diesel_ship = 0;
    wp[5].fixed_time = "231200";
    EXPECT_FALSE(plan("R", "75{CR}40{CR}2.9{CR}"));
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(trimmed_row(10), "* Min. distance allowed for slowing down to dead slow = 4 miles");
    EXPECT_EQ(trimmed_row(11), "Distance from pilot station when going to manuevering speed:");
    keys = {};
    keys.set_now({2026, 12, 23, 0, 0, 0});
    ASSERT_TRUE(plan("R", "75{CR}40{CR}2.9{CR}4{CR}"));
    EXPECT_EQ(voyage.wp_count, 6);
    EXPECT_FLOAT_EQ(wp[5].total_dist, 316);
}

TEST_F(RpmPlanning, PilotDistanceRefusedAgainStaysInPlace) {
    // Each refusal writes the minimum over the last one and asks on the row below
    // it, so that many refusals never run the dialogue off the screen.
    setup.diesel_ship = 0;
    wp[5].fixed_time = "231200";
    EXPECT_FALSE(plan("R", "75{CR}40{CR}2.9{CR}1{CR}0{CR}"));
    EXPECT_EQ(keys.beeps, 3);
    EXPECT_EQ(trimmed_row(10), "* Min. distance allowed for slowing down to dead slow = 4 miles");
    EXPECT_EQ(trimmed_row(11), "Distance from pilot station when going to manuevering speed:");
    EXPECT_EQ(trimmed_row(12), "");
}

TEST_F(RpmPlanning, ModeOWithARequiredArrivalAsksWhetherToKeepIt) {
    wp[5].fixed_time = "231200";
    compute_voyage_quiet(1);
    EXPECT_FALSE(plan("O", "75{CR}40{CR}"));
    EXPECT_EQ(trimmed_row(8), "Arrive at 231200 GMT...23 1100 LT? (Y/N)");
    // Y keeps it and asks the pilot station distance; N asks another time.
    keys = {};
    keys.set_now({2026, 12, 23, 0, 0, 0});
    EXPECT_FALSE(plan("O", "75{CR}40{CR}Y"));
    EXPECT_EQ(trimmed_row(10), "Distance from pilot station when going to manuevering speed:");
    keys = {};
    keys.set_now({2026, 12, 23, 0, 0, 0});
    ASSERT_TRUE(plan("O", "75{CR}40{CR}N231200{CR}"));
    EXPECT_FLOAT_EQ(wp[5].total_dist, 304); // found as without a required time
}

TEST_F(RpmPlanning, SpeedUpWhenTheSlowDownWouldComeTooLate) {
    // Arriving at 231100 the manoeuvring point would be 2 miles out; 11 hours are
    // left, so the officer chooses the distance as in mode R.
    EXPECT_FALSE(plan("O", "75{CR}40{CR}231100{CR}"));
    EXPECT_EQ(trimmed_row(1), "SPEED UP to make ETA!");
    EXPECT_EQ(trimmed_row(3), "Distance from pilot station when going to manuevering speed:");
    EXPECT_EQ(voyage.wp_count, 5);
    keys = {};
    keys.set_now({2026, 12, 23, 0, 0, 0});
    // Faster than the 14 knots that 75 RPM give: said after the plan (a key).
    ASSERT_TRUE(plan("O", "75{CR}40{CR}231100{CR}5{CR} "));
    EXPECT_FLOAT_EQ(wp[5].total_dist, 315);
    EXPECT_EQ(wp[6].eta, "231100");
}

TEST_F(RpmPlanning, SpeedUpStaysReadableUntilAKey) {
    // At 230800 three hours are left: manoeuvring speed 3 miles out, after a key.
    keys.set_now({2026, 12, 23, 8, 0, 0});
    EXPECT_FALSE(plan("O", "75{CR}40{CR}231100{CR}"));
    EXPECT_EQ(trimmed_row(1), "SPEED UP to make ETA!");
    EXPECT_EQ(text_at(25, 32, 16), "Strike any key !");
    EXPECT_EQ(voyage.wp_count, 5);
    keys = {};
    keys.set_now({2026, 12, 23, 8, 0, 0});
    ASSERT_TRUE(plan("O", "75{CR}40{CR}231100{CR}  ")); // then above the engine
    EXPECT_EQ(keys.beeps, 2);
    EXPECT_FLOAT_EQ(wp[5].total_dist, 317);
}

TEST_F(RpmPlanning, ASpeedAboveTheEngineIsSaidBesideTheFigure) {
    // Arriving at 231000, 163.5 miles must be run in 10.07 hours: 16.2 knots, 86
    // RPM, where 75 RPM (the set-up's pitch) give 14 knots at the present slip.
    schedule({{"70", "30"}});
    wp[5].fixed_time = "231000";
    EXPECT_FALSE(plan("R", "75{CR}40{CR}10{CR}"));
    EXPECT_EQ(trimmed_row(4),
              "Speed required: 16.2 kts / 86 RPM  * above the 75 RPM of the set-up (14.0 kts)");
    EXPECT_EQ(text_at(25, 32, 16), "Strike any key !");
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(wp[2].speed_text, "16.2/86"); // the plan stands, listed after the key
}

TEST_F(RpmPlanning, TooFastManoeuvringSpeedAsksItAgain) {
    // At 60 RPM (11 knots) from the fix on the ship would still arrive before
    // 231430.
    EXPECT_FALSE(plan("O", "75{CR}60{CR}231430{CR}"));
    EXPECT_EQ(trimmed_row(2), "* Manuevering speed too fast - arriving early.");
    EXPECT_EQ(trimmed_row(4), "Manuevering RPM:");
}

TEST_F(RpmPlanning, RunningTwiceReloadsTheVoyageFirst) {
    write("C/ROUTE1.DAT", format_voyage(voyage_in_memory()));
    ASSERT_TRUE(plan("O", "75{CR}40{CR}231200{CR}"));
    ASSERT_EQ(voyage.wp_count, 6);
    keys = {};
    keys.set_now({2026, 12, 23, 0, 0, 0});
    // The reloaded voyage has no arrival time: it is asked again.
    ASSERT_TRUE(plan("O", "75{CR}40{CR}231200{CR}"));
    EXPECT_EQ(voyage.wp_count, 6);
    EXPECT_EQ(plan_state().slowdown_first, 5);
    EXPECT_EQ(labels(), "|||||DECREASE TO 40 RPM - MANUEVERING SPEED||");
}

TEST_F(RpmPlanning, AVoyageWhoseFileIsGoneCanBeSavedWithItsPlan) {
    // No ROUTE1.DAT to reload: abandoning the reload says so and lets "S" save the
    // voyage with its slow-down points; once saved, "S" is ignored again.
    std::filesystem::create_directory("C");
    ASSERT_TRUE(plan("O", "75{CR}40{CR}231200{CR}"));
    keys = {};
    keys.set_now({2026, 12, 23, 0, 0, 0});
    EXPECT_FALSE(plan("O", "{CR}A"));
    EXPECT_EQ(trimmed_row(24),
              "* No voyage file to reload: S saves this voyage with its slow-down points");
    EXPECT_TRUE(plan("O", "{CR}A "));
    EXPECT_FALSE(planned);
    EXPECT_EQ(plan_state().slowdown_first, 5);
    EXPECT_FALSE(run([] { waypoint_file_menu(); }));
    EXPECT_EQ(text_at(8, 42, 13), "S - Save file");
    keys.type("SSLOWDOWN{CR}Y");
    EXPECT_FALSE(run([] { waypoint_file_menu(); }));
    EXPECT_NE(read("C/SLOWDOWN.DAT").find("DECREASE TO 40 RPM - MANUEVERING SPEED"),
              std::string::npos);
    EXPECT_EQ(text_at(8, 42, 25), "    can be reclaculated !");
    keys.type("S");
    EXPECT_FALSE(run([] { waypoint_file_menu(); }));
    EXPECT_EQ(trimmed_row(23), "");
}

TEST_F(RpmPlanning, APositionBehindTheLastWaypointPassedCountsWhereItIs) {
    // A fix at 60 miles at 230000 (5 knots made good); by the planned 14 knots
    // waypoint 2 (140 miles) was passed at 230543, but at 230800 the ship has
    // made 100 miles. A manoeuvring point 200 miles out, at 120, still lies ahead,
    // and arriving at 250000 it is passed 28.6 hours before, at 231926.
    wp[2].fixed_time = "";
    wp[1].fixed_time = "230000";
    compute_voyage_quiet(1);
    keys.set_now({2026, 12, 23, 8, 0, 0});
    ASSERT_TRUE(plan("R", "30{CR}40{CR}250000{CR}200{CR}"));
    EXPECT_TRUE(planned) << screen_text();
    EXPECT_EQ(plan_state().first_rpm_leg, 0);
    EXPECT_EQ(plan_state().slowdown_first, 2);
    EXPECT_FLOAT_EQ(wp[2].total_dist, 120);
    EXPECT_EQ(wp[2].fixed_time, "231926");
}

TEST_F(RpmPlanning, TheOnlyFixBeforeThePresentIsTheDeparture) {
    wp[2].fixed_time = "";
    compute_voyage_quiet(1);
    EXPECT_FALSE(plan("R", ""));
    EXPECT_EQ(trimmed_row(7),
              "   * Requires 2 fixes/noon positions BEFORE PRESENT TIME to calculate speed!");
    EXPECT_EQ(text_at(25, 32, 16), "Strike any key !");
    EXPECT_EQ(keys.beeps, 1);
}

TEST_F(RpmPlanning, TwoFixesAtOneTimeAreRefused) {
    wp[1].fixed_time = "222200"; // a fix at 60 miles with the time of the one at 140
    compute_voyage_quiet(1);
    EXPECT_TRUE(plan("R", "x"));
    EXPECT_FALSE(planned);
    EXPECT_EQ(trimmed_row(7), "   * The two fixes have the same time: no speed can be found.");
    EXPECT_EQ(voyage.wp_count, 5);
}

TEST_F(RpmPlanning, AShipArrivedByReckoningIsReported) {
    keys.set_now({2026, 12, 24, 0, 0, 0}); // 26 hours at 14 knots after the fix
    EXPECT_FALSE(plan("R", ""));
    EXPECT_EQ(trimmed_row(6),
              "* Date/time indicates ship has already arrived...Set date-time or Exit ?");
    keys = {};
    keys.set_now({2026, 12, 24, 0, 0, 0});
    EXPECT_TRUE(plan("R", "E"));
    EXPECT_FALSE(planned);
}

TEST_F(RpmPlanning, PointsThatWouldPassTheWaypointLimitAreRefused) {
    std::vector<double> miles;
    for (int i = 0; i <= 59; ++i)
        miles.push_back(i < 3 ? std::vector<double>{0, 60, 140}[i] : 140 + (i - 2) * 5.0);
    fixed_voyage(miles); // 60 waypoints, arrival at index 59
    schedule({{"70", "30"}});
    wp[59].fixed_time = "231200";
    EXPECT_TRUE(plan("R", "75{CR}40{CR}10{CR}x"));
    EXPECT_FALSE(planned);
    EXPECT_EQ(voyage.wp_count, 59);
    EXPECT_EQ(plan_state().slowdown_first, 0);
    EXPECT_EQ(wp[59].fixed_time, "231200");
    EXPECT_EQ(trimmed_row(2), "   * 2 slow-down positions do not fit: at most 61 waypoints.");
}

} // namespace
