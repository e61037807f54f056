// The engine commands of the waypoint file menu: when they run, and where the
// menu goes afterwards.
#include "tests/reports/engine_fixture.h"

#include "menus/file_menu.h"
#include "reports/pre_arrival.h"

#include <string>

namespace {

// Types commands into the waypoint file menu and tells from the screen whether the menu or the
// waypoint list came up afterwards. Rows 4 and 7 show the menu's own entries, while "MENU" on row
// 24 marks the list. Runs return false because the screen still waits for a key when the script
// ends.
class EngineMenu : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        fixed_voyage();
        keys.set_now({2026, 12, 23, 0, 0, 0});
    }
    bool menu(const std::string &script) {
        keys.type(script);
        return run([] { waypoint_file_menu(); });
    }
};

TEST_F(EngineMenu, SlowDownTimerOnlyForADieselShip) {
    schedule({{"70", "30"}});
    EXPECT_FALSE(menu("U"));
    EXPECT_EQ(trimmed_row(1), "Manuevering RPM's after slow-down:");
    keys = {};
    // The schedule stays in the setup, so the diesel flag alone makes U do nothing.
    setup.diesel_ship = 0;
    EXPECT_FALSE(menu("U"));
    EXPECT_EQ(trimmed_row(7).substr(0, 25), "  D - ETD/speed          ");
}

TEST_F(EngineMenu, ACompletedPlanShowsTheListAnEarlyEndTheMenu) {
    EXPECT_FALSE(menu("O{CR}"));
    EXPECT_EQ(trimmed_row(4).substr(0, 9), "  A - ETA");
    keys = {};
    // Resetting the keys also drops the clock from SetUp, so it is set again before planning.
    keys.set_now({2026, 12, 23, 0, 0, 0});
    EXPECT_FALSE(menu("O75{CR}40{CR}231200{CR}"));
    EXPECT_EQ(plan_state().slowdown_first, 5);
    EXPECT_NE(trimmed_row(24).find("MENU"), std::string::npos);
    keys = {};
    // The reload entry depends on the plan just made, which outlasts the key reset.
    EXPECT_FALSE(menu("M"));
    EXPECT_EQ(trimmed_row(7).substr(41), "R - RELOAD ROUTE1 so the RPM's");
}

TEST_F(EngineMenu, PreArrivalShowsTheListOnlyAfterADistance) {
    EXPECT_FALSE(menu("J{CR}"));
    EXPECT_EQ(trimmed_row(4).substr(0, 9), "  A - ETA");
    keys = {};
    EXPECT_FALSE(menu("J10{CR}PILOT{CR}N{CR}"));
    EXPECT_EQ(planning_state().pre_arrival_done, 1);
    EXPECT_NE(trimmed_row(24).find("MENU"), std::string::npos);
}

} // namespace
