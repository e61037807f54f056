// Waypoint entry and editing by key script: the form, the commit, insertion and
// deletion with their renumbering, and the entry sequences.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/entry_sequences.h"
#include "menus/startup.h"
#include "sailing/dr_position.h"
#include "screens/voyage_times.h"
#include "screens/waypoint_entry.h"

#include <string>

namespace {

// A voyage of n legs: waypoint k at k degrees north, 10 degrees west, labelled
// "WP k", rhumb lines at 12 knots.
void voyage_of(int n) {
    test::VoyageBuilder voyage_built;
    voyage_built.speed(12);
    for (int k = 0; k <= n; ++k) voyage_built.at(k, -10, "WP " + std::to_string(k));
    voyage_built.put();
    for (int k = 0; k <= n; ++k) {
        wp[k].speed_text = k < n ? "12.0" : "";
        wp[k].leg_dist = k > 0 ? 60 : 0;
    }
}

class WaypointEntryTest : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        voyage_of(0);
    }
    template <typename Body> bool typed(const std::string &script, Body body) {
        keys.type(script);
        return run(body);
    }
};

// Enter at every question of an edit form after the waypoint number.
const std::string keep_all = "{CR}{CR}{CR}{CR}{CR}{CR}";

TEST_F(WaypointEntryTest, NewFourWaypointVoyageFromTheMainMenu) {
    const std::string script =
        "N"
        // waypoint 0: names, position, label, departure and month, speed, track
        "PORT ALPHA{CR}PORT OMEGA{CR}40-00.0 N{CR}70W{CR}SEA BUOY{CR}"
        "010800{CR}3{CR}12{CR}r{CR}C"
        // waypoint 1: no label, no time (so no speed), great circle
        "41N{CR}60W{CR}{CR}{CR}G{CR}C"
        // waypoint 2: a time and a speed, a coastal track whose distance is required
        "42N{CR}50W{CR}CAPE \"X\"{CR}051200{CR}10{CR}c{CR}{CR}120{CR}C"
        // waypoint 3: the arrival point
        "43N{CR}40W{CR}PILOT{CR}{CR}R{CR}E";
    EXPECT_FALSE(typed(script, [] { main_menu(); })); // ends waiting in the list

    EXPECT_EQ(voyage.wp_count, 3);
    EXPECT_EQ(voyage.dep_name, "PORT ALPHA");
    EXPECT_EQ(voyage.arr_name, "PORT OMEGA");
    EXPECT_EQ(voyage.dep_month, "3");
    EXPECT_EQ(working_file, "");
    EXPECT_EQ(wp[0].lat_text, "40-00.0 N");
    EXPECT_EQ(wp[0].lon_text, " 70-00.0 W");
    EXPECT_EQ(wp[0].label, "SEA BUOY");
    EXPECT_EQ(wp[0].fixed_time, "010800");
    EXPECT_EQ(wp[0].track_type, TrackType::rhumb_line);
    EXPECT_EQ(wp[1].label, "");
    EXPECT_EQ(wp[1].fixed_time, "");
    EXPECT_EQ(wp[1].track_type, TrackType::great_circle);
    EXPECT_EQ(wp[2].label, "CAPE 'X'");
    EXPECT_EQ(wp[2].fixed_time, "051200");
    EXPECT_FLOAT_EQ(wp[2].speed, 10);
    EXPECT_EQ(wp[2].track_type, TrackType::coastal);
    EXPECT_FLOAT_EQ(wp[3].leg_dist, 120);
    EXPECT_EQ(wp[3].lat_compact, "4300N");
    EXPECT_EQ(wp[3].label, "PILOT");
    EXPECT_EQ(keys.beeps, 1); // the missing coastal distance
    // The list was computed in full: the legs up to the time at waypoint 2 sail
    // at the speed that time needs, the arrival has its ETA.
    EXPECT_FLOAT_EQ(wp[1].speed, wp[0].speed);
    EXPECT_EQ(wp[3].eta, "060000"); // 120 coastal miles at 10 knots after 05 12:00
    EXPECT_EQ(text_at(24, 2, 11), "Edit Delete");
}

// In an edit form, an answer typed over what the row showed (the template, the
// present value) or Enter leaves the whole row showing what is now entered.
TEST_F(WaypointEntryTest, EditFormRowsShowWhatIsEntered) {
    auto whole = [](const std::string &text) { return text + std::string(80 - text.size(), ' '); };
    const struct {
        const char *keys;
        int row;
        std::string shown;
    } cases[] = {
        {"5N{CR}", 7, "                  LATITUDE:  ?  5-00.0 N"},
        {"95-00.0 N{CR}5N{CR}", 7, "                  LATITUDE:  ?  5-00.0 N"},
        {"{CR}", 7, "                  LATITUDE:  ?  2-00.0 N"},
        {"{CR}9w{CR}", 8, "                 LONGITUDE: ?   9-00.0 W"},
        {"{CR}{CR}AB{CR}", 9, "              WAYPOINT LABEL: AB"},
        {"{CR}{CR}{CR}", 9, "              WAYPOINT LABEL: WP 2"},
        {"{CR}{CR}{CR}/{CR}", 10, "     ARRIVAL DATE/TIME (GMT):"},
        {"{CR}{CR}{CR}{CR}", 10, "     ARRIVAL DATE/TIME (GMT): 031200"},
        {"{CR}{CR}{CR}{CR}9{CR}", 11, "ESTIMATED SPEED TO NEXT WPT.: 9"},
        {"{CR}{CR}{CR}{CR}{CR}", 11, "ESTIMATED SPEED TO NEXT WPT.: 12.0"},
    };
    for (const auto &c : cases) {
        voyage_of(3);
        wp[2].fixed_time = "031200";
        typed(std::string("2{CR}") + c.keys, [] { edit_sequence(); });
        EXPECT_EQ(row(c.row), whole(c.shown)) << c.keys;
    }
}

// The form's screen: tests/screens/new_voyage_first_form.screen.
TEST_F(WaypointEntryTest, FirstFormOfANewVoyage) {
    // Stops at the final question of waypoint 0.
    typed("N{CR}40N{CR}70W{CR}{CR}{CR}12{CR}R{CR}", [] { main_menu(); });
    EXPECT_EQ(entry().entry_changes, Recompute::legs_and_etas);
}

TEST_F(WaypointEntryTest, AbandoningTheFirstWaypointReturnsToTheMainMenu) {
    EXPECT_TRUE(typed("{CR}{CR}", [] { new_voyage_entry(NewVoyageFrom::main_menu); }));
    EXPECT_EQ(voyage.wp_count, 0);
    EXPECT_EQ(console_state().key_text, "A");
}

TEST_F(WaypointEntryTest, CoastalFirstLegAsksTheAmverInitialCourse) {
    voyage.initial_course_text = "300"; // left from an earlier voyage
    typed("PORT ALPHA{CR}PORT OMEGA{CR}40N{CR}70W{CR}{CR}{CR}12{CR}c{CR}25{CR}45{CR}045{CR}",
          [] { new_voyage_entry(NewVoyageFrom::main_menu); });
    // The whole screen: tests/screens/new_voyage_coastal_first_leg_course.screen
    EXPECT_EQ(voyage.initial_course_text, "045");
    EXPECT_EQ(entry().current_entry.entry_track, TrackType::coastal);

    // A new entry answered with Enter leaves no course; an edit keeps the present one.
    typed("PORT ALPHA{CR}PORT OMEGA{CR}40N{CR}70W{CR}{CR}{CR}12{CR}c{CR}25{CR}{CR}",
          [] { new_voyage_entry(NewVoyageFrom::main_menu); });
    EXPECT_EQ(voyage.initial_course_text, "");
    voyage_of(3);
    voyage.initial_course_text = "123";
    typed("0{CR}" + keep_all + "c{CR}{CR}{CR}", [] { edit_sequence(); });
    EXPECT_EQ(trimmed_row(17), "AMVER INITIAL COURSE:");
    EXPECT_EQ(entry().current_entry.entry_track, TrackType::coastal);
    EXPECT_EQ(voyage.initial_course_text, "123");
}

TEST_F(WaypointEntryTest, FileMenuNewVoyageStartsFromAResetVoyage) {
    voyage_of(4);
    voyage.pr_index = 2;
    plan_state().slowdown_first = 3;
    typed("{CR}{CR}", [] { new_voyage_entry(NewVoyageFrom::file_menu); });
    EXPECT_EQ(working_file, "NEW FILE");
    EXPECT_EQ(voyage.wp_count, 0);
    EXPECT_EQ(voyage.pr_index, 0);
    EXPECT_EQ(plan_state().slowdown_first, 0);
}

TEST_F(WaypointEntryTest, MainMenuNewVoyageAbandonedKeepsTheVoyage) {
    voyage_of(4);
    working_file = "ROUTE1";
    voyage.pr_index = 2;
    // The first waypoint abandoned: the voyage in memory is shown again.
    typed("{CR}{CR}", [] { new_voyage_entry(NewVoyageFrom::main_menu); });
    EXPECT_EQ(working_file, "ROUTE1");
    EXPECT_EQ(voyage.wp_count, 4);
    EXPECT_EQ(voyage.pr_index, 2);
    EXPECT_EQ(text_at(24, 2, 11), "Edit Delete");
}

TEST_F(WaypointEntryTest, AppendingStopsWithABeepAfterIndex60) {
    voyage_of(59);
    const std::string one_waypoint = "10N{CR}10W{CR}{CR}{CR}R{CR}";
    typed(one_waypoint + "C", [] { new_voyage_entry(NewVoyageFrom::list_editor); });
    EXPECT_EQ(voyage.wp_count, 60);
    EXPECT_EQ(wp[60].lat_text, "10-00.0 N");
    EXPECT_EQ(keys.beeps, 1);
}

TEST_F(WaypointEntryTest, EditFormShowsThePresentValues) {
    voyage_of(5);
    wp[3].fixed_time = "051200";
    // Stops at the final question.
    typed("3{CR}" + keep_all, [] { edit_sequence(); });
    // The whole screen: tests/screens/edit_form_present_values.screen
}

TEST_F(WaypointEntryTest, EditWithEnterEverywhereKeepsEverything) {
    voyage_of(5);
    wp[3].fixed_time = "051200";
    wp[3].track_type = TrackType::coastal;
    wp[4].leg_dist = 37.25f;
    wp[4].speed = 9; // a later leg of its own speed
    const Waypoint before = wp[3];
    typed("3{CR}" + keep_all + "E", [] { edit_sequence(); });
    EXPECT_EQ(wp[3].lat_text, before.lat_text);
    EXPECT_EQ(wp[3].lon_compact, before.lon_compact);
    EXPECT_EQ(wp[3].label, "WP 3");
    EXPECT_EQ(wp[3].fixed_time, "051200");
    EXPECT_FLOAT_EQ(wp[3].speed, 12);
    EXPECT_EQ(wp[3].track_type, TrackType::coastal);
    EXPECT_FLOAT_EQ(wp[4].leg_dist, 37.25f);
    EXPECT_FLOAT_EQ(wp[4].speed, 9);
    EXPECT_EQ(entry().entry_changes, Recompute::nothing);
}

struct SpeedEdit {
    const char *typed;
    int slowdown; // slowdown_first
    float speeds[5];
    bool times_cleared;
};

// Waypoint 2 edited at its speed question in a voyage whose leg 3 has a speed of
// its own; the later fixed times go only when the speed changes.
TEST_F(WaypointEntryTest, SpeedEditSpreadsAndClearsLaterTimes) {
    const SpeedEdit cases[] = {
        {"14", 0, {12, 12, 14, 14, 14}, true},
        {"14", 4, {12, 12, 14, 14, 12}, true},
        {"12", 0, {12, 12, 12, 12, 12}, false}, // the speed it already had, typed
        {"", 0, {12, 12, 12, 9, 12}, false},    // kept with Enter: nothing spreads
    };
    for (const SpeedEdit &c : cases) {
        voyage_of(5);
        plan_state().slowdown_first = c.slowdown;
        wp[3].speed = 9;
        wp[1].fixed_time = "020000";
        wp[4].fixed_time = "050000";
        wp[5].fixed_time = "060000";
        entry().entry_changes = Recompute::nothing;
        keys.type("2{CR}{CR}{CR}{CR}{CR}" + std::string(c.typed) + "{CR}{CR}E");
        run([] { edit_sequence(); });
        for (int j = 0; j < 5; ++j) EXPECT_FLOAT_EQ(wp[j].speed, c.speeds[j]) << c.typed << j;
        EXPECT_EQ(wp[1].fixed_time, "020000");
        EXPECT_EQ(wp[4].fixed_time, c.times_cleared ? "" : "050000") << c.typed;
        EXPECT_EQ(wp[5].fixed_time, c.times_cleared ? "" : "060000") << c.typed;
        EXPECT_EQ(entry().entry_changes,
                  std::string(c.typed).empty() ? Recompute::nothing : Recompute::etas)
            << c.typed;
    }
}

TEST_F(WaypointEntryTest, NegativeSpeedIsAskedAgain) {
    voyage_of(5);
    typed("2{CR}{CR}{CR}{CR}{CR}-5{CR}11{CR}{CR}E", [] { edit_sequence(); });
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_FLOAT_EQ(wp[2].speed, 11);
}

TEST_F(WaypointEntryTest, EditContinuesWaypointByWaypoint) {
    voyage_of(5);
    typed("1{CR}" + keep_all + "C" + "{CR}{CR}NEW LABEL{CR}{CR}{CR}{CR}E", [] { edit_sequence(); });
    EXPECT_EQ(wp[1].label, "WP 1");
    EXPECT_EQ(wp[2].label, "NEW LABEL");
}

TEST_F(WaypointEntryTest, EditAfterThePlannedSlowDown) {
    voyage_of(10);
    plan_state().slowdown_first = 8;
    // Waypoint 8 is refused with the note; waypoint 6 is the last one "C" reaches.
    typed("8{CR}", [] { edit_sequence(); });
    EXPECT_EQ(trimmed_row(21), "* These waypoints were entered by the slow down schedule program.");
    EXPECT_EQ(trimmed_row(22), "  Reload the working file to make changes.");
    EXPECT_EQ(keys.beeps, 1);

    // "C" after waypoint 6 ends in the list instead of the form of waypoint 7.
    typed("6{CR}" + keep_all + "C", [] { edit_sequence(); });
    EXPECT_EQ(text_at(24, 2, 11), "Edit Delete");

    typed("7{CR}" + keep_all + "E", [] { edit_sequence(); });
    EXPECT_EQ(wp[7].label, "WP 7");
}

TEST_F(WaypointEntryTest, NumberCheckRefusesWaypointsThatDoNotExist) {
    voyage_of(5);
    typed("7{CR}", [] { edit_sequence(); });
    EXPECT_EQ(trimmed_row(23),
              std::string(13, ' ') + "7 ???  No such number!  ANY KEY TO CONTINUE!");
    EXPECT_EQ(keys.beeps, 1);
    // A key, and the question is asked again.
    typed("7{CR} ", [] { edit_sequence(); });
    EXPECT_EQ(trimmed_row(23), std::string(29, ' ') + "EDIT Waypoint #:");
}

// The range is that of the number as typed; the slow-down lock that of the index
// it rounds to.
TEST_F(WaypointEntryTest, NumberCheckOfFractionalAnswers) {
    voyage_of(10);
    plan_state().slowdown_first = 8;
    const std::pair<const char *, const char *> answers[] = {
        {"10.4", "10.4 ???  No such number!  ANY KEY TO CONTINUE!"},
        {"-0.4", "-0.4 ???  No such number!  ANY KEY TO CONTINUE!"},
        {"7.5", "* These waypoints were entered by the slow down schedule program."}};
    for (auto [answer, shown] : answers) {
        clear_screen();
        keys.type(std::string(answer) + "{CR}");
        run([] { ask_waypoint_number("EDIT "); });
        bool found = false;
        for (int r = 1; r <= 25; ++r)
            found = found || trimmed_row(r).find(shown) != std::string::npos;
        EXPECT_TRUE(found) << answer;
    }
    keys.type("7.4{CR}");
    std::optional<int> got;
    run([&] { got = ask_waypoint_number("EDIT "); });
    EXPECT_EQ(got, 7);
}

TEST_F(WaypointEntryTest, WaypointNumbersRoundHalvesToEven) {
    voyage_of(5);
    const std::pair<const char *, int> answers[] = {{"2.5", 2}, {"3.5", 4}, {"1.6", 2}, {"X", 0}};
    for (auto [typed_answer, index] : answers) {
        keys.type(std::string(typed_answer) + "{CR}");
        std::optional<int> got;
        run([&] { got = ask_waypoint_number("EDIT "); });
        EXPECT_EQ(got, index) << typed_answer;
    }
    keys.type("{CR}");
    std::optional<int> none = 1;
    run([&] { none = ask_waypoint_number("NEW "); });
    EXPECT_FALSE(none);
    EXPECT_EQ(console_state().key_text, "A");
}

// Insertion at 2 of a six-waypoint voyage whose waypoint 3 has a coastal track
// and whose report is at waypoint 4.
class InsertTest : public WaypointEntryTest {
  protected:
    void SetUp() override {
        WaypointEntryTest::SetUp();
        voyage_of(5);
        wp[3].track_type = TrackType::coastal;
        wp[4].leg_dist = 33;
        voyage.pr_index = 4;
        voyage.prev_pr_index = 1;
    }
};

TEST_F(InsertTest, ShiftMovesReportsAndCoastalDistances) {
    insert_shift(2);
    EXPECT_EQ(voyage.wp_count, 6);
    EXPECT_EQ(voyage.pr_index, 5);
    EXPECT_EQ(voyage.prev_pr_index, 1);
    EXPECT_EQ(wp[3].label, "WP 2");
    EXPECT_EQ(wp[4].label, "WP 3");
    EXPECT_EQ(wp[4].track_type, TrackType::coastal);
    EXPECT_FLOAT_EQ(wp[5].leg_dist, 33);
    EXPECT_EQ(wp[6].label, "WP 5");
}

TEST_F(InsertTest, PreviousReportMovesWithItsWaypoint) {
    voyage.prev_pr_index = 3;
    insert_shift(2);
    EXPECT_EQ(voyage.prev_pr_index, 4);
    EXPECT_EQ(wp[4].label, "WP 3");
    EXPECT_EQ(voyage.pr_index, 5);
}

TEST_F(InsertTest, SlowDownIndexFollowsUnlessThePlanningInserts) {
    plan_state().slowdown_first = 5;
    menu_state().menu_mode = "I";
    insert_shift(2);
    EXPECT_EQ(plan_state().slowdown_first, 6);
    menu_state().menu_mode = "R";
    insert_shift(2);
    EXPECT_EQ(plan_state().slowdown_first, 6);
}

TEST_F(InsertTest, InsertByKeys) {
    typed("2{CR}35-30.0 N{CR}20W{CR}NEW ONE{CR}{CR}R{CR}E", [] { insert_sequence(); });
    EXPECT_EQ(voyage.wp_count, 6);
    EXPECT_EQ(wp[2].label, "NEW ONE");
    EXPECT_EQ(wp[2].lat_text, "35-30.0 N");
    EXPECT_EQ(wp[2].track_type, TrackType::rhumb_line);
    EXPECT_EQ(wp[3].label, "WP 2");
    EXPECT_EQ(voyage.pr_index, 5);
    EXPECT_FLOAT_EQ(wp[5].leg_dist, 33);
    // No time and no speed: this and the following legs take the previous leg's speed.
    for (int j = 2; j < 6; ++j) EXPECT_FLOAT_EQ(wp[j].speed, 12) << j;
}

TEST_F(InsertTest, InsertionPlaceIsShown) {
    typed("2{CR}", [] { insert_sequence(); });
    // The whole screen: tests/screens/insertion_place.screen
}

TEST_F(InsertTest, AbandonedPositionInsertsNothing) {
    typed("2{CR}{CR}E", [] { insert_sequence(); });
    EXPECT_EQ(voyage.wp_count, 5);
    EXPECT_EQ(wp[2].label, "WP 2");
}

TEST_F(InsertTest, ContinuingInsertsBeforeTheSameWaypoint) {
    typed("2{CR}30N{CR}20W{CR}A{CR}{CR}R{CR}C"
          "31N{CR}20W{CR}B{CR}{CR}R{CR}E",
          [] { insert_sequence(); });
    EXPECT_EQ(voyage.wp_count, 7);
    EXPECT_EQ(wp[2].label, "A");
    EXPECT_EQ(wp[3].label, "B");
    EXPECT_EQ(wp[4].label, "WP 2");
}

TEST_F(InsertTest, InsertBeforeTheArrivalEndsInTheList) {
    typed("5{CR}4-30.0 N{CR}10W{CR}{CR}{CR}R{CR}C", [] { insert_sequence(); });
    EXPECT_EQ(voyage.wp_count, 6);
    EXPECT_EQ(wp[5].lat_text, " 4-30.0 N");
    EXPECT_EQ(wp[6].label, "WP 5");
    EXPECT_EQ(text_at(24, 2, 11), "Edit Delete");
}

TEST_F(WaypointEntryTest, InsertingStopsWhenTheVoyageIsFull) {
    voyage_of(59);
    typed("3{CR}30N{CR}20W{CR}{CR}{CR}R{CR}C", [] { insert_sequence(); });
    EXPECT_EQ(voyage.wp_count, 60);
    EXPECT_TRUE(keys.script_done());
}

TEST_F(WaypointEntryTest, CommitOfACoastalEntry) {
    voyage_of(3);
    menu_state().menu_mode = "N";
    entry().current_entry.entry_track = TrackType::coastal;
    entry().current_entry.entry_dist_text = "42.5";
    entry().current_entry.lat_text = "12-00.0 S";
    entry().current_entry.entry_label = "X";
    commit_waypoint(1);
    EXPECT_EQ(wp[1].track_type, TrackType::coastal);
    EXPECT_FLOAT_EQ(wp[2].leg_dist, 42.5f);
    EXPECT_EQ(wp[1].lat_text, "12-00.0 S");
    EXPECT_EQ(wp[1].label, "X");
}

class DeleteTest : public WaypointEntryTest {
  protected:
    void SetUp() override {
        WaypointEntryTest::SetUp();
        voyage_of(5);
        voyage.pr_index = 4;
        voyage.prev_pr_index = 1;
    }
    void remove(const std::string &number) {
        typed(number + "{CR}Y", [this] { deleted = delete_waypoint(); });
    }
    bool deleted = false; // what the last dialogue returned
};

TEST_F(DeleteTest, AsksBeforeDeleting) {
    wp[2].fixed_time = "030000";
    typed("2{CR}", [this] { deleted = delete_waypoint(); });
    EXPECT_EQ(cell(22, 30).bg, 4);
    expect_screen(R"(





















                               DELETE WP #: 2
Wpt. # 2    2-00.0 N   10-00.0 W  RL  030000
           WP 2
                                 Sure (Y/N) ?
)");

    typed("2{CR}XN", [this] { deleted = delete_waypoint(); });
    EXPECT_FALSE(deleted);
    EXPECT_EQ(voyage.wp_count, 5);
}

TEST_F(DeleteTest, LaterWaypointsAndReportsMoveDown) {
    wp[4].track_type = TrackType::coastal;
    wp[5].leg_dist = 21;
    remove("2");
    EXPECT_TRUE(deleted);
    EXPECT_EQ(voyage.wp_count, 4);
    EXPECT_EQ(voyage.pr_index, 3);
    EXPECT_EQ(voyage.prev_pr_index, 1);
    EXPECT_EQ(wp[2].label, "WP 3");
    EXPECT_EQ(wp[3].track_type, TrackType::coastal);
    EXPECT_FLOAT_EQ(wp[4].leg_dist, 21);
    EXPECT_EQ(wp[4].label, "WP 5");
    EXPECT_FLOAT_EQ(wp[0].speed, 12); // no fixed time: the speeds stay
}

// Waypoint 2 between legs 1-2 (60 miles) and 2-3 (45 miles) of the given tracks.
struct JoinCase {
    const char *before, *after;
    float joined; // the distance of the leg from waypoint 1 after the deletion
};
const JoinCase join_cases[] = {
    {"CO", "CO", 105}, // the coastal leg's two typed parts join
    {"CO", "RL", 105}, // the coastal leg runs on over the way of the removed leg
    {"RL", "CO", 60},  // a rhumb line is computed anew: nothing is added
    {"RL", "GC", 60},
};

TEST_F(DeleteTest, ACoastalLegBeforeTheWaypointKeepsTheWholeWay) {
    for (const JoinCase &c : join_cases) {
        voyage_of(5);
        wp[1].track_type = track_of(c.before);
        wp[2].track_type = track_of(c.after);
        wp[3].leg_dist = 45;
        wp[4].leg_dist = 30;
        remove("2");
        EXPECT_EQ(track_text(wp[1].track_type), c.before) << c.before << c.after;
        EXPECT_FLOAT_EQ(wp[2].leg_dist, c.joined) << c.before << c.after;
        EXPECT_FLOAT_EQ(wp[3].leg_dist, 30) << c.before << c.after;
    }
}

TEST_F(DeleteTest, LegTextsGoWithTheirLegAndTheArrivalKeepsNone) {
    for (int k = 0; k < 5; ++k) {
        wp[k].course_text = "00" + std::to_string(k) + ".0";
        wp[k].speed_tenths = "1" + std::to_string(k) + "0";
    }
    remove("2");
    EXPECT_EQ(wp[2].course_text, "003.0");
    EXPECT_EQ(wp[2].speed_tenths, "130");
    remove("4"); // the arrival: waypoint 3 becomes the arrival point
    EXPECT_EQ(voyage.wp_count, 3);
    EXPECT_EQ(wp[3].course_text, "");
    EXPECT_EQ(wp[3].speed_tenths, "");
    EXPECT_EQ(wp[3].speed_text, "");
}

TEST_F(DeleteTest, DeletingTheReportMakesThePreviousOneTheLatest) {
    remove("4");
    EXPECT_EQ(voyage.pr_index, 1);
    EXPECT_EQ(voyage.prev_pr_index, 0);
}

TEST_F(DeleteTest, ReportAtTheLastWaypointFollowsIt) {
    voyage.pr_index = 5;
    remove("2");
    EXPECT_EQ(voyage.pr_index, 4);
}

TEST_F(DeleteTest, FixedTimeResetsTheSpeedsBeforeTheSlowDown) {
    wp[2].fixed_time = "030000";
    plan_state().slowdown_first = 4;
    remove("2");
    for (int j = 0; j <= 2; ++j) EXPECT_FLOAT_EQ(wp[j].speed, 0) << j;
    EXPECT_FLOAT_EQ(wp[3].speed, 12); // the slow-down leg, now at 3
    EXPECT_EQ(plan_state().slowdown_first, 3);
}

TEST_F(DeleteTest, TheOnlyWaypointCannotBeDeleted) {
    voyage_of(0);
    typed("0{CR}", [this] { deleted = delete_waypoint(); });
    EXPECT_EQ(trimmed_row(23),
              std::string(13, ' ') + "0 ???  No such number!  ANY KEY TO CONTINUE!");
    EXPECT_FALSE(deleted);
    EXPECT_EQ(voyage.wp_count, 0);
}

TEST_F(DeleteTest, EmptyAnswerDeletesNothing) {
    EXPECT_TRUE(typed("{CR}", [this] { deleted = delete_waypoint(); }));
    EXPECT_FALSE(deleted);
}

} // namespace
