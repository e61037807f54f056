// Departure and arrival times by key script: the departure with its month and
// estimated speed, arrival and waypoint times, removal with "/", and the names.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/entry_sequences.h"
#include "platform/module_state.h"
#include "sailing/dr_position.h"
#include "screens/voyage_times.h"
#include "screens/waypoint_entry.h"

#include <string>

namespace {

// A voyage of 5 legs at 12 knots from 0 N to 5 N along 10 W.
void five_legs() {
    test::VoyageBuilder built;
    built.departs("", "3").speed(12);
    // Six waypoints make five legs. The speed of a leg is held by the waypoint it starts from, and
    // waypoint 5 is the arrival.
    for (int k = 0; k <= 5; ++k) built.at(k, -10);
    built.put();
}

// Every test starts from the five-leg voyage, so an expected speed of 12 means untouched.
class VoyageTimes : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        five_legs();
    }
    // A command of the menus: its key is both the mode and the last key read.
    bool command(const std::string &key, const std::string &script, void (*screen)()) {
        menu_state().menu_mode = key;
        console_state().key_text = key;
        clear_screen();
        keys.type(script);
        // False when the script ran out with a question still open, which several tests below
        // expect.
        return run(screen);
    }
    // Compares from waypoint 0 for as many legs as are given; five values cover the whole voyage,
    // and the arrival's own speed is not looked at.
    void speeds_are(std::initializer_list<float> expected) {
        int j = 0;
        for (float s : expected) {
            EXPECT_FLOAT_EQ(wp[j].speed, s) << "leg of waypoint " << j;
            ++j;
        }
    }
};

TEST_F(VoyageTimes, DepartureWithMonthSpeedAndZone) {
    // The answers are the time, the month and the estimated speed, then an empty one. The time and
    // month are left in entry() for the caller, while the speed goes straight into the legs of the
    // voyage.
    EXPECT_TRUE(command("D", "010800{CR}3{CR}14{CR}{CR}", enter_departure_time));
    // The whole screen: tests/screens/departure_with_month_speed_and_zone.screen
    EXPECT_EQ(entry().entry_status, "E");
    EXPECT_EQ(entry().current_entry.entry_time, "010800");
    EXPECT_EQ(entry().entry_month, "3");
    EXPECT_EQ(entry().wp_index, 0);
    EXPECT_EQ(entry().entry_changes, Recompute::etas);
    speeds_are({14, 14, 14, 14, 14});
    // +1 is the zone of 10 W, the longitude of the arrival.
    EXPECT_EQ(voyage.arr_zone, "+1");
}

TEST_F(VoyageTimes, NegativeEstimatedSpeedIsAskedAgainInPlace) {
    EXPECT_TRUE(command("D", "010800{CR}3{CR}-4{CR}14{CR}{CR}", enter_departure_time));
    EXPECT_EQ(keys.beeps, 1);
    // The accepted 14 stands on the row where -4 was refused, with nothing of the first answer
    // left.
    EXPECT_EQ(trimmed_row(4), "             ESTIMATED SPEED: 14");
    speeds_are({14, 14, 14, 14, 14});
}

TEST_F(VoyageTimes, DepartureEmptyAnswerAbandons) {
    // A time is already stored, to show that Enter in this mode does not keep it: the entry is
    // abandoned with an empty time. The edit sequence further down treats Enter differently.
    wp[0].fixed_time = "010800";
    EXPECT_TRUE(command("D", "{CR}", enter_departure_time));
    EXPECT_EQ(entry().entry_status, "A");
    EXPECT_EQ(entry().current_entry.entry_time, "");
    EXPECT_EQ(entry().entry_changes, Recompute::nothing);
}

TEST_F(VoyageTimes, DepartureShowsItsEtaAsHint) {
    wp[0].eta = "020600";
    // No keys at all: the first question is drawn with the computed time in place of the DDHHMM
    // template, and there the script ends.
    command("D", "", enter_departure_time);
    EXPECT_EQ(trimmed_row(1), "DATE/TIME OF DEPARTURE (GMT): 020600");
}

TEST_F(VoyageTimes, EmptyMonthAsksTheDateAndTimeAgain) {
    // An empty month does not abandon the screen. It leads back to the first question, which then
    // waits, so the result is false.
    EXPECT_FALSE(command("D", "010800{CR}{CR}", enter_departure_time));
    EXPECT_EQ(trimmed_row(1), "DATE/TIME OF DEPARTURE (GMT): DDHHMM");
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_col(), 31);
}

TEST_F(VoyageTimes, MonthOutsideTheYearIsRefused) {
    // 13 is too large and 2.5 is not a whole month. Both are refused, so the script ends with the
    // month still open.
    EXPECT_FALSE(command("D", "010800{CR}13{CR}2.5{CR}", enter_departure_time));
    // The whole screen: tests/screens/departure_month_outside_the_year.screen
}

TEST_F(VoyageTimes, RequiredArrivalTimeMeansNoSpeedQuestion) {
    // With a required arrival time the speeds follow from the times. The script therefore ends
    // after the month and the screen must still finish.
    wp[5].fixed_time = "061200";
    EXPECT_TRUE(command("D", "010800{CR}3{CR}", enter_departure_time));
    EXPECT_EQ(trimmed_row(3), "");
    speeds_are({12, 12, 12, 12, 12});
}

TEST_F(VoyageTimes, RefusedTimeIsAskedAgainOnTheSameRow) {
    // Four digits where six are needed. The template returns over the refused answer.
    EXPECT_FALSE(command("D", "0108{CR}", enter_departure_time));
    EXPECT_EQ(text_at(24, 17, 20), "Error!  Format is DD");
    EXPECT_EQ(trimmed_row(1), "DATE/TIME OF DEPARTURE (GMT): DDHHMM");
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_col(), 31);
    EXPECT_EQ(keys.beeps, 1);
}

TEST_F(VoyageTimes, ArrivalTimeBlanksTheRowBelow) {
    wp[5].eta = "061000";
    print_at(2, 1, "old text");
    locate(1, 1);
    // Set by hand instead of through command(), which would clear the screen and with it the old
    // text on row 2 that this test needs.
    menu_state().menu_mode = console_state().key_text = "A";
    keys.type("061200{CR}");
    EXPECT_TRUE(run([] { enter_arrival_time(); }));
    EXPECT_EQ(trimmed_row(1), "     ARRIVAL DATE/TIME (GMT): 061200");
    EXPECT_EQ(trimmed_row(2), "");
    EXPECT_EQ(entry().current_entry.entry_time, "061200");
    EXPECT_EQ(entry().wp_index, 5);
}

TEST_F(VoyageTimes, ArrivalRemovedWalksTheSpeedsBack) {
    wp[2].fixed_time = "030000";
    wp[5].fixed_time = "061200";
    EXPECT_TRUE(command("A", "/{CR}", enter_arrival_time));
    EXPECT_EQ(entry().entry_status, "E");
    EXPECT_EQ(entry().current_entry.entry_time, "");
    EXPECT_EQ(entry().wp_index, 5);
    // The speeds are cleared backwards from the arrival as far as the nearest earlier waypoint
    // with a time of its own. That is waypoint 2, so legs 2, 3 and 4 lose theirs and legs 0 and 1
    // keep 12.
    speeds_are({12, 12, 0, 0, 0});
}

// A removed time at the slow-down's first waypoint (the arrival time moved there, or
// the time at that waypoint itself): the time is stored at slowdown_first and the
// speeds before it walk back to the departure's.
TEST_F(VoyageTimes, SlowDownTimeRemovedWalksTheSpeedsBack) {
    const struct {
        const char *key, *script;
        void (*screen)();
    } cases[] = {{"A", "/{CR}", enter_arrival_time}, {"W", "3{CR}/{CR}", arrival_time_at_waypoint}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // The second case must not inherit the plan and entry of the first. The reset also drops
        // the voyage made in SetUp(), so it is built again.
        platform::reset_module_state();
        five_legs();
        wp[1].fixed_time = "020000";
        wp[3].fixed_time = "040000";
        // With a slow-down starting at waypoint 3, removing the arrival time acts on waypoint 3 as
        // well, which is why both commands share one set of expectations.
        plan_state().slowdown_first = 3;
        EXPECT_TRUE(command(c.key, c.script, c.screen));
        EXPECT_EQ(entry().entry_status, "E");
        EXPECT_EQ(entry().current_entry.entry_time, "");
        EXPECT_EQ(entry().wp_index, 3);
        // Walking back from waypoint 3 stops at waypoint 1, which has its own time: legs 1 and 2
        // are cleared. The legs of the slow-down, 3 and 4, are not touched.
        speeds_are({12, 0, 0, 12, 12});
    }
}

TEST_F(VoyageTimes, RequiredArrivalMovesTheSlowDownTime) {
    plan_state().slowdown_first = 3;
    wp[3].eta = "100600";
    wp[5].eta = "101200";
    menu_state().menu_mode = console_state().key_text = "R";
    keys.type("101400{CR}");
    EXPECT_TRUE(run([] { enter_waypoint_time(5); }));
    EXPECT_EQ(trimmed_row(1), "     ARRIVAL DATE/TIME (GMT): 101400");
    // The required arrival, 101400, is two hours after the computed 101200, so the start of the
    // slow-down moves by the same two hours, from 100600 to 100800. The time is then entered for
    // waypoint 3, not 5.
    EXPECT_EQ(entry().current_entry.entry_time, "100800");
    EXPECT_EQ(entry().wp_index, 3);

    // An empty answer takes the computed arrival.
    keys.type("{CR}");
    EXPECT_TRUE(run([] { enter_waypoint_time(5); }));
    EXPECT_EQ(entry().current_entry.entry_time, "101200");
    // The empty answer counts as an entry here, not as an abandonment.
    EXPECT_EQ(entry().entry_status, "E");
}

TEST_F(VoyageTimes, TimeOfAnAppendedWaypointStaysItsOwn) {
    plan_state().slowdown_first = 3;
    wp[3].eta = "100600";
    menu_state().menu_mode = "N";
    keys.type("071200{CR}");
    // Waypoint 6 lies one past the present arrival. In mode N its time is taken as typed and for
    // itself, although a slow-down is planned.
    EXPECT_TRUE(run([] { enter_waypoint_time(6); }));
    EXPECT_EQ(entry().current_entry.entry_time, "071200");
    EXPECT_EQ(entry().wp_index, 6);
}

struct WaypointTime {
    const char *script;
    const char *fixed; // fixed_time of waypoint 4 before
    const char *status;
    // The wp_index expected afterwards; 0 means that no waypoint was chosen.
    int index;
    bool speeds_reset;
};

TEST_F(VoyageTimes, TimeAtAWaypoint) {
    // A minus sign before the number is ignored, so -4 means waypoint 4. Removing a time that is
    // not there abandons the entry, yet the waypoint number has already been taken.
    const WaypointTime cases[] = {
        {"4{CR}/{CR}", "050000", "E", 4, true}, // removed: every speed goes
        {"4{CR}/{CR}", "", "A", 4, false},      // nothing to remove
        {"-4{CR}051000{CR}", "", "E", 4, false},
        {"{CR}", "050000", "A", 0, false},
    };
    for (const WaypointTime &c : cases) {
        // The first case clears the speeds, so the voyage is built anew for each one.
        five_legs();
        wp[4].fixed_time = c.fixed;
        // The last case expects 0, which would fail if the 4 of the case before were still there.
        entry().wp_index = 0;
        entry().entry_changes = Recompute::nothing;
        command("W", c.script, arrival_time_at_waypoint);
        EXPECT_EQ(entry().entry_status, c.status) << c.script << c.fixed;
        EXPECT_EQ(entry().wp_index, c.index) << c.script << c.fixed;
        // No waypoint before 4 has a time of its own, so the clearing reaches back to the
        // departure. The first leg and the leg leaving waypoint 4 stand for the rest.
        EXPECT_FLOAT_EQ(wp[0].speed, c.speeds_reset ? 0 : 12) << c.script << c.fixed;
        EXPECT_FLOAT_EQ(wp[4].speed, c.speeds_reset ? 0 : 12) << c.script << c.fixed;
    }
}

TEST_F(VoyageTimes, WaypointNumberAsTypedAndTheEtaHint) {
    wp[3].eta = "041530";
    // The number keeps its minus sign on the screen, while the hint is the ETA of waypoint 3.
    command("W", "-3{CR}", arrival_time_at_waypoint);
    EXPECT_EQ(trimmed_row(23), "-3   ARRIVAL DATE/TIME (GMT): 041530");
    EXPECT_EQ(cursor_row(), 23);
    EXPECT_EQ(cursor_col(), 31);
}

// The typed number never runs into the label (a long one shows as the waypoint's
// own number), and "/" over the ETA hint leaves the time field empty.
TEST_F(VoyageTimes, TimeRowShowsWhatIsEntered) {
    // Four columns and a blank are kept for the number: 0003 just fits, while 3.000000 is too long
    // and is shown as 3. An answer starting with "/" counts as a removal whatever follows it.
    const struct {
        const char *keys;
        std::string shown;
    } cases[] = {
        {"3.000000{CR}", "3    ARRIVAL DATE/TIME (GMT): 041530"},
        {"0003{CR}", "0003 ARRIVAL DATE/TIME (GMT): 041530"},
        {"3{CR}/{CR}", "3    ARRIVAL DATE/TIME (GMT):"},
        {"3{CR}/xyz{CR}", "3    ARRIVAL DATE/TIME (GMT):"},
    };
    for (const auto &c : cases) {
        five_legs();
        wp[3].eta = "041530";
        // Gives "/" a time to remove.
        wp[3].fixed_time = "041530";
        command("W", c.keys, arrival_time_at_waypoint);
        // Compares all 80 columns, so a digit of the hint left behind in the time field would be
        // seen.
        EXPECT_EQ(row(23), c.shown + std::string(80 - c.shown.size(), ' ')) << c.keys;
    }
}

TEST_F(VoyageTimes, NoSuchWaypointStaysShownWhileAskedAgain) {
    // The last waypoint is 5. The number question comes back under its message and waits.
    EXPECT_FALSE(command("W", "9{CR}", arrival_time_at_waypoint));
    EXPECT_EQ(text_at(24, 25, 16), "? No such number");
    EXPECT_EQ(trimmed_row(23), std::string(19, ' ') + "    ARRIVAL TIME @ Waypoint #");
}

TEST_F(VoyageTimes, WaypointAfterTheSlowDownIsRefused) {
    plan_state().slowdown_first = 3;
    // Waypoint 4 lies beyond the start of the slow-down and is refused; waypoint 3, the start
    // itself, is allowed. The screen then waits for the time, with wp_index already set.
    EXPECT_FALSE(command("W", "4{CR}3{CR}", arrival_time_at_waypoint));
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(entry().wp_index, 3);
}

class DepartureEdit : public VoyageTimes {
  protected:
    void SetUp() override {
        VoyageTimes::SetUp();
        voyage.dep_name = "ALPHA";
        voyage.arr_name = "OMEGA";
        // Differs from the +1 that belongs to 10 W, so a zone that was worked out again instead of
        // kept would show.
        voyage.arr_zone = "-2";
        wp[0].fixed_time = "010800";
        wp[0].speed_text = "12.0";
    }
};

TEST_F(DepartureEdit, EnterAtEveryQuestionKeepsTimeMonthAndNames) {
    // number; names and zone; position; label; time; speed; track; final answer
    keys.type("0{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}E");
    // Ten Enters, the first of them ending the number 0, which picks the departure. The month is
    // not among the questions because no new time is typed.
    run([] { edit_sequence(); });
    EXPECT_EQ(voyage.dep_name, "ALPHA");
    EXPECT_EQ(voyage.arr_name, "OMEGA");
    EXPECT_EQ(voyage.arr_zone, "-2");
    EXPECT_EQ(voyage.dep_month, "3");
    EXPECT_EQ(wp[0].fixed_time, "010800");
    EXPECT_FLOAT_EQ(wp[0].speed, 12);
    EXPECT_EQ(entry().entry_changes, Recompute::nothing);
}

TEST_F(DepartureEdit, NewTimeWithTheMonthKeptIsRecomputed) {
    keys.type("0{CR}{CR}{CR}{CR}{CR}{CR}{CR}020800{CR}{CR}{CR}{CR}E");
    // One Enter more than in the test above: typing a time brings up the month question, and Enter
    // there keeps month 3.
    run([] { edit_sequence(); });
    EXPECT_EQ(wp[0].fixed_time, "020800");
    EXPECT_EQ(voyage.dep_month, "3");
    EXPECT_EQ(entry().entry_changes, Recompute::etas);
}

TEST_F(DepartureEdit, NamesScreen) {
    menu_state().menu_mode = "E";
    keys.type("{CR}NEW \"O\"{CR}+3{CR}");
    EXPECT_TRUE(run([] { enter_point_names(); }));
    EXPECT_EQ(trimmed_row(1), "     NAME OF DEPARTURE POINT: ALPHA");
    EXPECT_EQ(entry().entry_dep_name, "ALPHA");
    // Double quotes in a typed name are turned into single ones.
    EXPECT_EQ(entry().entry_arr_name, "NEW 'O'");
    // The zone question already uses the new arrival name, ahead of its being stored in the
    // voyage.
    EXPECT_EQ(trimmed_row(3).substr(0, 34), "ZONE DESCRIPTION NEW 'O', if not -");
    // The zone is written to the voyage at once, whereas the names wait in entry().
    EXPECT_EQ(voyage.arr_zone, "+3");
}

TEST_F(DepartureEdit, NoDepartureNameMeansNoArrivalName) {
    menu_state().menu_mode = "N";
    keys.type("/{CR}");
    // One answer ends the screen: with the departure name removed, the arrival name is not asked
    // for and is left empty.
    EXPECT_TRUE(run([] { enter_point_names(); }));
    EXPECT_EQ(entry().entry_dep_name, "");
    EXPECT_EQ(entry().entry_arr_name, "");
}

TEST_F(DepartureEdit, NewDepartureBeforeTheVoyageKeepsTheArrivalName) {
    const std::pair<const char *, const char *> answers[] = {
        {"GAMMA{CR}", "GAMMA"}, {"{CR}", "ALPHA"}, {"/{CR}", ""}};
    for (auto [script, departure] : answers) {
        menu_state().menu_mode = "I";
        // A leftover that must be replaced by OMEGA, the arrival name of the voyage.
        entry().entry_arr_name = "STALE";
        keys.type(script);
        EXPECT_TRUE(run([] { enter_point_names(); })) << script;
        EXPECT_EQ(entry().entry_dep_name, departure) << script;
        EXPECT_EQ(entry().entry_arr_name, "OMEGA") << script;
    }
}

} // namespace
