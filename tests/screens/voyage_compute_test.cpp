// The leg computation as the screens and menus call it on the voyage store: the
// "WAIT !" screen, the AMVER speed adjustment and the voyage month by the
// clock's year.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "sailing/clock.h"
#include "screens/voyage_compute.h"

namespace {

class VoyageCompute : public test::ProgramTest {
  protected:
    // 60 miles north along Greenwich at 10 knots, in month.
    static void one_leg(const std::string &month = "4") {
        test::VoyageBuilder().departs("", month).speed(10).at(0, 0).at(1, 0).put();
    }
};

TEST_F(VoyageCompute, WaitScreenOfTheEntries) {
    one_leg();
    print_at(3, 1, "list");
    compute_voyage_quiet(1);
    EXPECT_EQ(trimmed_row(3), "list");
    EXPECT_EQ(trimmed_row(10), "");
    for (void (*entry)() : {compute_voyage, compute_voyage_times}) {
        print_at(3, 1, "list");
        entry();
        EXPECT_EQ(trimmed_row(3), "");
        EXPECT_EQ(trimmed_row(10), "                                    WAIT !");
    }
    compute_voyage_from(1);
    EXPECT_EQ(text_at(10, 37, 6), "WAIT !");
}

TEST_F(VoyageCompute, AmverSpeedAdjustmentKeepsTheSpeeds) {
    one_leg();
    wp[0].fixed_time = "010000";
    wp[1].fixed_time = "010300";
    menu_state().menu_mode = "J";
    console_state().key_text = "Y";
    compute_voyage_quiet(1);
    EXPECT_EQ(wp[0].speed, 10);
    EXPECT_EQ(wp[1].eta, "010300");
    console_state().key_text = "";
    compute_voyage_times();
    EXPECT_EQ(wp[0].speed, 20);
}

// A February voyage departing the 28th at 2000: its arrival 6 hours later lies
// on the 29th in a leap year of the clock, on the 1st otherwise.
TEST_F(VoyageCompute, TheVoyageMonthTakesTheClocksYear) {
    for (int year : {2026, 2028}) {
        keys.set_now({year, 2, 28, 0, 0, 0});
        one_leg("2");
        wp[0].fixed_time = "282000";
        compute_voyage_quiet(1);
        EXPECT_EQ(wp[1].eta, year == 2028 ? "290200" : "010200") << year;
        EXPECT_EQ(voyage_month().month_hours, year == 2028 ? 696 : 672) << year;
    }
}

} // namespace
