// The condensed sail plan against the planned track, as the officer sees it: the
// list after "V - Condense list for AMVER" and the sail plan's screen give the
// largest distance of the condensed route from the route before, over the first
// 48 hours, and warn with a beep beyond AMVER's 25 miles.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/file_menu.h"
#include "reports/amver_messages.h"
#include "reports/condensed_plan.h"
#include "sailing/voyage_legs.h"
#include "screens/voyage_compute.h"
#include "setup/setup_record.h"
#include "voyagefile/voyage_file.h"

#include <filesystem>

namespace {

class CondensedPlan : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_sample_setup(test::ShipEngine::not_diesel);
        std::filesystem::create_directories("C/MAIL");
        working_file = "ZIGZAG";
    }
    // 40-mile legs at 045 and 135 from 49-00.0 N 020-00.0 W at 12 knots, from 010000.
    static test::VoyageBuilder zig_zag() {
        test::VoyageBuilder route;
        route.names("PORT ALPHA", "PORT OMEGA").departs("010000", "1").speed(12).at(49, -20);
        for (int k = 0; k < 4; ++k) route.sail(k % 2 ? 135 : 45, 40);
        return route;
    }
    static void put(const test::VoyageBuilder &route) {
        route.put();
        compute_voyage_quiet(1);
    }
    bool menu(const std::string &script) {
        keys.type(script);
        return run([] { waypoint_file_menu(); });
    }
};

TEST_F(CondensedPlan, ZigZagCondensedIsOverTheLimitWithABeep) {
    put(zig_zag());
    EXPECT_FALSE(menu("V"));
    EXPECT_EQ(voyage.wp_count, 2);
    EXPECT_EQ(keys.beeps, 1);
    // The whole screen: tests/screens/condensed_plan_over_amver_limit.screen
    // Drawn again, the list keeps the figure without another beep.
    keys.type("W");
    EXPECT_FALSE(run([] { waypoint_file_menu(); }));
    EXPECT_EQ(trimmed_row(25),
              "Condensed plan within 28.3 mi of the planned track  OVER AMVER'S 25 MI");
    EXPECT_EQ(keys.beeps, 1);
}

TEST_F(CondensedPlan, SailPlanScreenGivesTheFigureBeforeTheOutputQuestion) {
    put(zig_zag());
    condense_for_amver();
    keys.type("{CR}s{CR}plan{CR}x");
    EXPECT_TRUE(run([] { amver_message("M"); }));
    EXPECT_EQ(keys.beeps, 1);
    // The whole screen: tests/screens/condensed_sail_plan_figure.screen
}

TEST_F(CondensedPlan, StraightCoastalRunStaysOnItsTrack) {
    test::VoyageBuilder route;
    route.names("PORT ALPHA", "PORT OMEGA").departs("010000", "1").speed(10).track("CO");
    route.at(50.5, -1.5);
    for (int k = 0; k < 5; ++k) route.sail(62, 15);
    route.put();
    for (int k = 1; k <= 5; ++k) wp[k].leg_dist = 15;
    compute_voyage_quiet(1);
    EXPECT_FALSE(menu("V"));
    EXPECT_EQ(voyage.wp_count, 1);
    EXPECT_EQ(trimmed_row(25), "Condensed plan within 0.0 mi of the planned track");
    EXPECT_EQ(keys.beeps, 0);
}

// A small zig-zag within the first 48 hours, a long leg and the large zig-zag
// beyond them: with times only the near one counts, without times all of it.
TEST_F(CondensedPlan, OnlyTheFirstFortyEightHoursCount) {
    for (const char *departure : {"010000", ""}) {
        SCOPED_TRACE(departure);
        test::VoyageBuilder route;
        route.names("PORT ALPHA", "PORT OMEGA").departs(departure, "1").speed(10).at(49, -20);
        route.sail(80, 40).sail(100, 40).sail(90, 500);
        for (int k = 0; k < 4; ++k) route.sail(k % 2 ? 135 : 45, 40);
        put(route);
        EXPECT_FALSE(menu("V"));
        EXPECT_EQ(voyage.wp_count, 4);
        EXPECT_EQ(trimmed_row(25), *departure
                                       ? "Condensed plan within 6.9 mi of the planned track"
                                       : "Condensed plan within 28.3 mi of the planned track  "
                                         "OVER AMVER'S 25 MI");
    }
}

// The figure belongs to the condensed route: a changed route or another voyage
// has none, and a second condensing that removes nothing keeps it.
TEST_F(CondensedPlan, FigureKeptOnlyForTheCondensedRoute) {
    put(zig_zag());
    condense_for_amver();
    condense_for_amver();
    EXPECT_EQ(condensed_plan_note(), "Condensed plan within 28.3 mi of the planned track");
    wp[1].lat_deg = 49.5f;
    EXPECT_EQ(condensed_plan_note(), "");
    wp[1].lat_deg = 49;
    EXPECT_NE(condensed_plan_note(), "");
    reset_store_for_new_voyage();
    EXPECT_EQ(condensed_plan_note(), "");
}

} // namespace
