// The position report typed as the officer types it, on a voyage north along
// 10 W (120 miles a leg), and the report's rules of time order.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "reports/position_report.h"
#include "sailing/clock.h"
#include "sailing/text_forms.h"
#include "screens/voyage_compute.h"
#include "setup/setup_record.h"
#include "voyagefile/voyage_file.h"

#include <vector>

namespace {

class PositionReport : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_sample_setup();
        menu_state().menu_mode = "P";
        voyage_north_from(10); // ETAs 281200, 290000, 291200, 300000
    }

    // North along 10 W from lat (degrees, north positive), two degrees a leg at 10
    // knots, in January (31 days) from 280000.
    static void voyage_north_from(double lat) {
        test::VoyageBuilder route;
        route.names("", "FUNCHAL").zone("0").departs("280000", "1").speed(10);
        for (int i = 0; i <= 4; ++i) route.at(lat + 2 * i, -10);
        route.put();
        compute_voyage_quiet(1);
    }

    // A report typed in full; the menu's recomputation follows a stored one.
    bool report(const std::string &time, const std::string &lat, const std::string &misc) {
        keys.type("NOON{CR}" + time + "{CR}" + lat + "{CR}10-00W{CR}" + misc + "E");
        bool returned = run([] { position_report(); });
        if (returned && console_state().key_text != "A" && console_state().key_text != "X")
            compute_voyage_quiet(report_answers().report_recompute_from);
        return returned;
    }
    bool report(const std::string &time, const std::string &lat) {
        return report(time, lat, "28 JAN{CR}12{CR}FINE{CR}2/O{CR}");
    }

    std::vector<std::string> labels() {
        std::vector<std::string> list;
        for (int i = 0; i <= voyage.wp_count; ++i) list.push_back(wp[i].label);
        return list;
    }
};

using Texts = std::vector<std::string>;

TEST_F(PositionReport, FirstReportBecomesANoonPositionWaypointOnItsLeg) {
    ASSERT_TRUE(report("281500", "12-30"));
    EXPECT_EQ(trimmed_row(1), ""); // "E" clears the screen
    EXPECT_EQ(voyage.wp_count, 5);
    EXPECT_EQ(voyage.pr_index, 2);
    EXPECT_EQ(voyage.prev_pr_index, 0);
    EXPECT_EQ(report_answers().report_recompute_from, 1);
    const Waypoint &w = wp[2];
    EXPECT_EQ(w.label, "NOON POSITION");
    EXPECT_EQ(w.fixed_time, "281500");
    EXPECT_EQ(w.lat_text, "12-30.0 N");
    EXPECT_EQ(w.lon_text, " 10-00.0 W");
    EXPECT_EQ(w.track_type, TrackType::rhumb_line);
    EXPECT_FLOAT_EQ(w.total_dist, 150);
    EXPECT_EQ(wp[3].lat_text, "14-00.0 N"); // the waypoints after it moved up
    EXPECT_EQ(report_answers().pr_name_text, "NOON");
    EXPECT_EQ(voyage.pr_date, "28 JAN");
    EXPECT_EQ(voyage.voyage_no, "12");
    EXPECT_EQ(report_answers().pr_remarks, "FINE");
    EXPECT_EQ(voyage.watch_officer, "2/O");
    EXPECT_FLOAT_EQ(voyage.pr_avg_speed, 10); // since the departure
}

TEST_F(PositionReport, LaterLegsTakeTheSpeedMadeGoodUpToTheReport) {
    ASSERT_TRUE(report("281500", "13-00")); // 180 miles in 15 hours
    EXPECT_FLOAT_EQ(voyage.pr_avg_speed, 12);
    for (int i = 0; i < voyage.wp_count; ++i) EXPECT_FLOAT_EQ(wp[i].speed, 12) << i;
    EXPECT_EQ(wp[voyage.wp_count].eta, "291600"); // 480 miles at 12 knots
}

TEST_F(PositionReport, WithoutAZoneItIsAskedBeforeTheConfirmation) {
    voyage.arr_zone.clear();
    keys.type("NOON{CR}281500{CR}12-30{CR}10-00{CR}{CR}");
    EXPECT_FALSE(run([] { position_report(); }));
    EXPECT_EQ(trimmed_row(15), "ZONE DESCRIPTION FUNCHAL, if not +1:");
    voyage.arr_zone.clear();
    ASSERT_TRUE(report("281500", "12-30", "{CR}0{CR}"));
    EXPECT_EQ(voyage.arr_zone, "0");
}

TEST_F(PositionReport, TheScreenAsTyped) {
    keys.type("NOON{CR}281500{CR}12-30{CR}10-00{CR}28 JAN{CR}{CR}{CR}{CR}");
    EXPECT_FALSE(run([] { position_report(); }));
    // The whole screen: tests/screens/position_report_as_typed.screen
    EXPECT_EQ(cell(13, 20).fg, 14);
    EXPECT_EQ(cell(13, 20).bg, 5);
    EXPECT_EQ(cell(25, 22).fg, 14);
    EXPECT_EQ(cell(25, 29).fg, 14);
    EXPECT_EQ(cell(25, 24).fg, 11);
    EXPECT_EQ(voyage.pr_index, 0); // nothing stored before "E"
}

TEST_F(PositionReport, ThirdReportRemovesTheOldestAndTwoReportWaypointsRemain) {
    ASSERT_TRUE(report("281500", "12-30"));
    ASSERT_TRUE(report("290600", "15-00"));
    EXPECT_EQ(voyage.prev_pr_index, 2);
    EXPECT_EQ(voyage.pr_index, 4);
    EXPECT_EQ(report_answers().report_recompute_from, 2);
    EXPECT_FLOAT_EQ(voyage.pr_avg_speed, 10); // 150 miles in 15 hours
    ASSERT_TRUE(report("291800", "17-00"));
    EXPECT_EQ(labels(), (Texts{"", "", "", "NOON POSITION", "", "NOON POSITION", ""}));
    EXPECT_EQ(voyage.prev_pr_index, 3);
    EXPECT_EQ(voyage.pr_index, 5);
    EXPECT_EQ(report_answers().report_recompute_from, 2);
    EXPECT_EQ(wp[3].fixed_time, "290600");
    EXPECT_EQ(wp[5].fixed_time, "291800");
    EXPECT_EQ(wp[2].lat_text, "14-00.0 N"); // the oldest report at 12-30 N is gone
    EXPECT_FLOAT_EQ(wp[5].total_dist, 420);
    EXPECT_FLOAT_EQ(voyage.pr_distance, 120);
    EXPECT_FLOAT_EQ(voyage.pr_steaming_time, 12);
}

TEST_F(PositionReport, DrPositionIsTheDefaultHemisphere) {
    voyage_north_from(-18); // to 10 S
    ASSERT_TRUE(report("281500", "15-30"));
    EXPECT_EQ(wp[voyage.pr_index].lat_hemi, Hemisphere::south);
    EXPECT_EQ(wp[voyage.pr_index].lat_text, "15-30.0 S");
}

TEST_F(PositionReport, TimesAtOrBeforeTheLatestReportAreRefused) {
    ASSERT_TRUE(report("281500", "12-30"));
    int beeps = keys.beeps;
    keys.type("NOON{CR}281500{CR}");
    EXPECT_FALSE(run([] { position_report(); }));
    EXPECT_EQ(trimmed_row(25), std::string(15, ' ') + "Edit EXISTING waypoint from WAYPOINT LIST.");
    EXPECT_EQ(keys.beeps, beeps + 1);
    keys.type("NOON{CR}281400{CR}");
    EXPECT_FALSE(run([] { position_report(); }));
    EXPECT_EQ(trimmed_row(25), std::string(21, ' ') + "Enter a Date/time later than 281500 !");
    EXPECT_EQ(trimmed_row(5), "GMT DATE/TIME of position: DDHHMM"); // asked again in place
    keys.type("NOON{CR}281400{CR}{CR}");
    EXPECT_TRUE(run([] { position_report(); }));
    EXPECT_EQ(console_state().key_text, "A");
    EXPECT_EQ(voyage.wp_count, 5);
}

TEST_F(PositionReport, EachRefusalReplacesTheOneBefore) {
    ASSERT_TRUE(report("281500", "12-30"));
    keys.type("NOON{CR}281500{CR}281400{CR}");
    EXPECT_FALSE(run([] { position_report(); }));
    EXPECT_EQ(trimmed_row(25), std::string(21, ' ') + "Enter a Date/time later than 281500 !");
    keys.type("NOON{CR}281400{CR}281500{CR}");
    EXPECT_FALSE(run([] { position_report(); }));
    EXPECT_EQ(trimmed_row(25), std::string(15, ' ') + "Edit EXISTING waypoint from WAYPOINT LIST.");
}

TEST_F(PositionReport, TimeOrderAcrossTheMonthEnd) {
    // Departure 280000, latest report 311200, a month of 31 days.
    voyage.pr_index = 3;
    wp[3].fixed_time = "311200";
    struct Case {
        const char *time;
        ReportTimeOrder order;
    } cases[] = {
        {"010800", ReportTimeOrder::accepted}, // 20 hours later, next month
        {"011400", ReportTimeOrder::accepted}, // exactly 26 hours
        {"011401", ReportTimeOrder::over_a_day_later}, {"311200", ReportTimeOrder::same_as_latest},
        {"311100", ReportTimeOrder::before_latest},    {"290000", ReportTimeOrder::before_latest},
        {"280000", ReportTimeOrder::over_a_day_later}, // the departure's time: next month's
    };
    for (const Case &c : cases) EXPECT_EQ(report_time_order(c.time), c.order) << c.time;
    // A latest report itself in the next month: an equal or earlier time is refused.
    wp[3].fixed_time = "010800";
    EXPECT_EQ(report_time_order("010800"), ReportTimeOrder::same_as_latest);
    EXPECT_EQ(report_time_order("311300"), ReportTimeOrder::before_latest);
    EXPECT_EQ(report_time_order("020600"), ReportTimeOrder::accepted);
    voyage.pr_index = 0; // the first report takes any time
    EXPECT_EQ(report_time_order("270000"), ReportTimeOrder::accepted);
}

TEST_F(PositionReport, ALatestReportWhoseTimeWasRemovedIsTakenAtItsEta) {
    ASSERT_TRUE(report("281500", "12-30"));
    wp[voyage.pr_index].fixed_time.clear(); // "/" typed over its time in the list
    compute_voyage_quiet(1);
    ASSERT_EQ(wp[voyage.pr_index].eta, "281500");
    EXPECT_EQ(report_time_order("290600"), ReportTimeOrder::accepted);
    keys.type("NOON{CR}281400{CR}");
    EXPECT_FALSE(run([] { position_report(); }));
    EXPECT_EQ(trimmed_row(25), std::string(21, ' ') + "Enter a Date/time later than 281500 !");
}

TEST_F(PositionReport, MoreThanADayAfterTheLatestAsksForYesterdaysPosition) {
    ASSERT_TRUE(report("281500", "12-30"));
    keys.type("NOON{CR}291701{CR}");
    EXPECT_FALSE(run([] { position_report(); }));
    EXPECT_EQ(text_at(24, 17, 44), "Need yesterday's position!  Enter it? (Y/N) ");
    keys.type("NOON{CR}291701{CR}Y");
    EXPECT_FALSE(run([] { position_report(); }));
    EXPECT_EQ(trimmed_row(24), "");
    EXPECT_EQ(cursor_row(), 3); // the name again, then the earlier position
    EXPECT_EQ(text_at(3, 1, 31), "NAME or TIME of Position Report");
    keys.type("NOON{CR}291700{CR}");
    EXPECT_FALSE(run([] { position_report(); }));
    EXPECT_EQ(trimmed_row(24), ""); // exactly 26 hours: no question
    EXPECT_EQ(text_at(8, 1, 12), "DR position:");
}

// After a refused time and "Need yesterday's position!" answered Y, the name is
// typed again over a longer one and the time asked again: neither the old name's
// rest nor the refusal on row 25 is left under the questions.
TEST_F(PositionReport, YesterdaysPositionLeavesNothingOfTheAnswersBefore) {
    ASSERT_TRUE(report("281500", "12-30"));
    keys.type("NOON 24 DEC{CR}281400{CR}291701{CR}YEVE{CR}");
    EXPECT_FALSE(run([] { position_report(); }));
    // The whole screen: tests/screens/position_report_yesterdays_position.screen
    EXPECT_EQ(report_answers().pr_name_text, "EVE");
}

TEST_F(PositionReport, AnswerNoToTheQuestionGoesOn) {
    ASSERT_TRUE(report("281500", "12-30"));
    keys.type("NOON{CR}291701{CR}N16-50{CR}10-00{CR}{CR}E");
    EXPECT_TRUE(run([] { position_report(); }));
    EXPECT_EQ(wp[voyage.pr_index].fixed_time, "291701");
}

TEST_F(PositionReport, PositionBeyondTheArrivalIsRefused) {
    keys.type("NOON{CR}281500{CR}19-00{CR}10-00{CR}");
    EXPECT_FALSE(run([] { position_report(); }));
    // Nothing of the refused longitude on row 11 while the latitude is asked again.
    // The whole screen: tests/screens/position_report_beyond_the_arrival.screen
}

TEST_F(PositionReport, CoastalLegIsSplitAtTheTypedDistance) {
    wp[1].track_type = TrackType::coastal;
    wp[2].leg_dist = 100; // the coastal leg from waypoint 1 to 2
    compute_voyage_quiet(1);
    ASSERT_FLOAT_EQ(wp[2].total_dist, 220);
    // No DR position on a coastal leg: the letters are typed.
    keys.type("NOON{CR}281500{CR}12-30N{CR}10-00W{CR}120{CR}");
    EXPECT_FALSE(run([] { position_report(); }));
    EXPECT_EQ(trimmed_row(8), "DR position: ???");
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(trimmed_row(12), "DISTANCE FROM 12-00.0 N  10-00.0 W:"); // refused, asked again
    ASSERT_TRUE(report("281500", "12-30N", "120{CR}30{CR}{CR}"));
    ASSERT_EQ(voyage.pr_index, 2);
    EXPECT_EQ(wp[1].track_type, TrackType::coastal);
    EXPECT_EQ(wp[2].track_type, TrackType::coastal);
    EXPECT_FLOAT_EQ(wp[2].leg_dist, 30);
    EXPECT_FLOAT_EQ(wp[3].leg_dist, 70);
    EXPECT_FLOAT_EQ(wp[3].total_dist, 220);
}

TEST_F(PositionReport, RemovingAnOlderReportOnACoastalLegJoinsItsTwoParts) {
    wp[1].track_type = TrackType::coastal;
    wp[2].leg_dist = 100;
    compute_voyage_quiet(1);
    ASSERT_TRUE(report("281500", "12-30N", "30{CR}{CR}")); // 30 and 70 miles
    ASSERT_TRUE(report("290600", "15-00"));
    ASSERT_TRUE(report("291800", "17-00")); // the report on the coastal leg goes
    ASSERT_EQ(voyage.prev_pr_index, 3);
    EXPECT_EQ(wp[2].lat_text, "14-00.0 N");
    EXPECT_EQ(wp[1].track_type, TrackType::coastal);
    EXPECT_FLOAT_EQ(wp[2].leg_dist, 100);
    EXPECT_FLOAT_EQ(wp[2].total_dist, 220);
    EXPECT_FLOAT_EQ(wp[voyage.wp_count].total_dist, 460);
}

TEST_F(PositionReport, EmptyDateClearsTheSlipTexts) {
    voyage.voyage_no = "11";
    voyage.watch_officer = "3/O";
    report_answers().pr_remarks = "OLD";
    ASSERT_TRUE(report("281500", "12-30", "{CR}"));
    EXPECT_EQ(voyage.pr_date, "");
    EXPECT_EQ(voyage.voyage_no, "");
    EXPECT_EQ(report_answers().pr_remarks, "");
    EXPECT_EQ(voyage.watch_officer, "");
}

TEST_F(PositionReport, EmptyAnswersKeepTheVoyageNumberAndWatchOfficer) {
    voyage.voyage_no = "11";
    voyage.watch_officer = "3/O";
    keys.type("NOON{CR}281500{CR}12-30{CR}10-00{CR}29 JAN{CR}");
    EXPECT_FALSE(run([] { position_report(); }));
    EXPECT_EQ(text_at(15, 25, 23), "VOYAGE #, (if not 11): ");
    ASSERT_TRUE(report("281500", "12-30", "29 JAN{CR}{CR}{CR}{CR}"));
    EXPECT_EQ(voyage.voyage_no, "11");
    EXPECT_EQ(voyage.watch_officer, "3/O");
}

// The watch officer is typed over the name shown: the row then shows the name
// kept, nothing of the longer one before it.
TEST_F(PositionReport, WatchOfficerRowShowsTheNameKept) {
    struct Case {
        const char *typed, *shown;
    } cases[] = {{"2/O", "2/O"}, {"", "SECOND OFFICER"}};
    for (const Case &c : cases) {
        voyage.watch_officer = "SECOND OFFICER";
        keys.type(std::string("NOON{CR}281500{CR}12-30{CR}10-00{CR}29 JAN{CR}{CR}{CR}") + c.typed +
                  "{CR}");
        EXPECT_FALSE(run([] { position_report(); }));
        EXPECT_EQ(trimmed_row(17), std::string(24, ' ') + "WATCH OFFICER: " + c.shown) << c.typed;
    }
}

TEST_F(PositionReport, ReEnterStartsAgainAndNothingIsStored) {
    keys.type("NOON{CR}281500{CR}12-30{CR}10-00{CR}{CR}R");
    // After "R" the report starts again from the departure check: the name is asked.
    EXPECT_FALSE(run([] { position_report(); }));
    EXPECT_EQ(voyage.wp_count, 4);
    EXPECT_EQ(trimmed_row(5), "");
    EXPECT_EQ(text_at(3, 1, 31), "NAME or TIME of Position Report");
}

// A refusal stays on row 24 while the report waits (a key or about 2 seconds), then
// its row is cleared and nothing is asked.
TEST_F(PositionReport, RefusalsStayReadableThenNothingIsAsked) {
    struct Case {
        const char *why;
        void (*voyage_change)();
        std::string text;
    };
    const Case cases[] = {
        {"no departure time", [] { wp[0].fixed_time.clear(); }, "Need time of departure!"},
        {"a full list", [] { voyage.wp_count = max_waypoint_index; }, "Waypoint list is full!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        voyage_north_from(10);
        c.voyage_change();
        // The script runs out while the report waits: the screen at that moment.
        keys.beeps = 0;
        EXPECT_FALSE(run([] { position_report(); }));
        EXPECT_EQ(row(24), std::string(27, ' ') + c.text + std::string(53 - c.text.size(), ' '));
        EXPECT_EQ(keys.beeps, 4);
        for (const std::string ending : {"{+1s}{+1s}", "x"}) {
            keys.type(ending);
            EXPECT_TRUE(run([] { position_report(); }));
            EXPECT_TRUE(keys.script_done());
            EXPECT_EQ(console_state().key_text, "X");
            EXPECT_EQ(trimmed_row(24), "");
        }
    }
}

TEST_F(PositionReport, AbandonedPositionStartsTheScreenAgain) {
    keys.type("NOON{CR}281500{CR}{CR}");
    EXPECT_FALSE(run([] { position_report(); }));
    // The whole screen: tests/screens/position_report_abandoned_position.screen
}

TEST_F(PositionReport, ASlowDownPlanReloadsTheSavedVoyageFirst) {
    working_file = "ROUTE1";
    write("C/ROUTE1.DAT", format_voyage(voyage_in_memory()));
    wp[1].label = "CHANGED IN MEMORY";
    plan_state().slowdown_first = 3;
    ASSERT_TRUE(report("281500", "12-30"));
    EXPECT_EQ(plan_state().slowdown_first, 0);
    EXPECT_EQ(wp[1].label, "");
    EXPECT_EQ(voyage.pr_index, 2);
}

// The reload's "Loading" screen gives way to the report's own: its title on row 1
// and nothing of the load left between the questions.
TEST_F(PositionReport, ReloadLeavesTheReportScreenClean) {
    working_file = "ROUTE1";
    write("C/ROUTE1.DAT", format_voyage(voyage_in_memory()));
    plan_state().slowdown_first = 3;
    keys.type("NOON{CR}{CR}"); // the report given up at its time
    EXPECT_TRUE(run([] { position_report(); }));
    EXPECT_EQ(text_at(1, 31, 17), " POSITION REPORT ");
    EXPECT_EQ(trimmed_row(3), "NAME or TIME of Position Report ? NOON");
    EXPECT_EQ(trimmed_row(12), "");
}

TEST_F(PositionReport, AbandonedReloadEndsTheReport) {
    working_file = "ROUTE1"; // no such file
    plan_state().slowdown_first = 3;
    keys.type("{CR}A ");
    EXPECT_TRUE(run([] { position_report(); }));
    EXPECT_EQ(console_state().key_text, "A");
    EXPECT_EQ(voyage.pr_index, 0);
    EXPECT_EQ(plan_state().reload_failed, 1); // the plan can now be saved
}

} // namespace
