// The DR POSITION screen typed as the officer types, compared with the whole screen.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "data/voyage_store.h"
#include "sailing/text_forms.h"
#include "screens/dr_screen.h"
#include "screens/voyage_compute.h"

namespace {

class DrScreen : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // North along 10 W from 10 N, 120 miles a leg; the second leg by great circle.
        test::VoyageBuilder()
            .names("", "FUNCHAL")
            .departs("010000", "4") // ETAs 011000, 012000, 020600
            .speed(12)
            .at(10, -10)
            .track("GC")
            .at(12, -10)
            .track("RL")
            .at(14, -10)
            .at(16, -10)
            .put();
        compute_voyage_quiet(1);
    }
};

TEST_F(DrScreen, PositionsAndTheirBasisForTypedTimes) {
    wp[2].fixed_time = "012000"; // a fix; with the departure the speed made good is 12
    compute_voyage_quiet(1);
    keys.type("010000{CR}010500{CR}011500{CR}012300{CR}030000{CR}0199{CR}{CR}");
    EXPECT_TRUE(run([] { dr_screen(); }));
    // 0199 is refused and asked again below; the empty answer leaves.
    // The whole screen: tests/screens/dr_positions_and_basis.screen
}

TEST_F(DrScreen, GreatCircleBaseLegSaysInitialCourse) {
    wp[1].fixed_time = "011000";
    compute_voyage_quiet(1);
    keys.type("011300{CR}{CR}");
    EXPECT_TRUE(run([] { dr_screen(); }));
    // The whole screen: tests/screens/dr_great_circle_base_leg.screen
}

TEST_F(DrScreen, NoBasisLineWhenNoPositionCanBeGiven) {
    wp[1].fixed_time = "011000";
    wp[2].fixed_time = "011000"; // two fixes at one time
    compute_voyage_quiet(1);
    keys.type("011300{CR}{CR}");
    EXPECT_TRUE(run([] { dr_screen(); }));
    // The whole screen: tests/screens/dr_no_position.screen
}

// Times before the departure, on a coastal base leg and after the arrival, each
// typed alone: the position row and the basis row whole.
TEST_F(DrScreen, TimesBeforeTheDepartureOnACoastalLegAndAfterTheArrival) {
    // From 10 N 10 W north 120 miles, then a coastal leg of 150 miles, at 12 knots
    // from day 5 12:00; a fix at the coastal leg's start at 060000 (10 knots made
    // good): ETAs 051200, 060000, 061230, the arrival by DR at 061500.
    test::VoyageBuilder()
        .names("", "PORT OMEGA")
        .departs("051200", "4")
        .speed(12)
        .at(10, -10)
        .track("CO")
        .at(12, -10)
        .at(12, -12)
        .put();
    wp[2].leg_dist = 150;
    wp[1].course_text = "269.5"; // left from a voyage before: no course of this leg
    wp[1].fixed_time = "060000";
    compute_voyage_quiet(1);
    struct Case {
        std::string time, position, basis;
    };
    const Case cases[] = {
        // Earlier in the month than the departure, and nearer to it than next
        // month's time is to the arrival: not yet sailed.
        {"051000", "POSITION: 10-00.0 N   10-00.0 W", "Based on: 051200 DEPARTURE, NOT YET SAILED"},
        {"010000", "POSITION: 10-00.0 N   10-00.0 W", "Based on: 051200 DEPARTURE, NOT YET SAILED"},
        {"051200", "POSITION: 10-00.0 N   10-00.0 W", "Based on: TIME OF DEPARTURE"},
        {"060600", "POSITION: ???", "Based on: 060000 FIX, CO crs VAR, spd 10 kts"},
        {"061600", "POSITION: PORT OMEGA", "Based on: 060000 FIX, CO crs VAR, spd 10 kts"},
        {"200000", "POSITION: PORT OMEGA", "Based on: 060000 FIX, CO crs VAR, spd 10 kts"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        keys.type(c.time + "{CR}{CR}");
        EXPECT_TRUE(run([] { dr_screen(); }));
        EXPECT_EQ(trimmed_row(3), "DATE/TIME (GMT): " + c.time + "        " + c.position);
        EXPECT_EQ(trimmed_row(4), c.basis);
    }
}

} // namespace
