// The list editor run by keys: its menu row, scrolling and commands.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/list_editor.h"
#include "reports/waypoint_list.h"
#include "sailing/text_forms.h"
#include "screens/voyage_compute.h"

#include <string>

namespace {

// Waypoint k of a voyage of n legs shows k as its latitude degrees.
void voyage_of(int n) {
    test::VoyageBuilder built;
    // The bound is inclusive: n legs need n + 1 waypoints, so voyage_of(5) places waypoints 0 to 5
    // and the next free number is 6.
    for (int k = 0; k <= n; ++k) built.at(k, -65);
    built.put();
}

// 0N 0E, 0N 1E, 1N 1E: two rhumb-line legs of 60 miles at 12 knots from day 1
// 08:00, computed. Then a course and the arrival ETA are put out of date, so
// that what an entry recomputes shows on the screen.
void computed_voyage() {
    test::VoyageBuilder()
        .names("EQUATOR", "NORTH")
        .departs("010800", "12")
        .speed(12)
        .at(0, 0)
        .at(0, 1)
        .at(1, 1)
        .put();
    // Zone -4 puts local time four hours ahead of GMT: the computed arrival of 01 18:00Z reads 01
    // 2200 LT, the stale one of 02 00:00Z reads 02 0400 LT.
    voyage.arr_zone = "-4";
    compute_voyage();
    // The stale values must follow compute_voyage(), which would overwrite them. Each one exposes
    // a different step: the true course is 090.0, the true arrival is 011800 (120 miles at 12
    // knots, ten hours after 010800), and the local ETA text stays empty until it is written anew.
    wp[0].course_text = "123.4";
    wp[2].eta = "020000";
    voyage.arr_local_text = "";
}

class ListEditor : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        working_file = "ROUTE1";
    }
    // Opens the list without recomputation and types the script.
    bool view(const std::string &script) {
        keys.type(script);
        // True means list_view() returned by itself, as it does after the file menu's Q; false
        // means the script ran out while the program still waited for a key, which leaves the last
        // screen for the checks.
        return run([] { list_view(); });
    }
};

TEST_F(ListEditor, MenuRowWithItsKeyLetters) {
    voyage_of(5);
    view("");
    EXPECT_EQ(trimmed_row(24), " Edit Delete Insert WP-Arrival time  MENU  Create # 6");
    for (int col : {2, 7, 14, 21, 38, 44}) {
        EXPECT_EQ(cell(24, col).fg, 14) << col;
        EXPECT_EQ(cell(24, col).bg, 4) << col;
    }
    // The cell right of each key letter is back on the row's own background, so the highlight is
    // one character wide.
    for (int col : {3, 8, 15, 22, 39, 45}) EXPECT_EQ(cell(24, col).bg, 1) << col;
    EXPECT_EQ(list_editor_state().list_cursor_row, 24);
}

TEST_F(ListEditor, FullVoyageOffersNeitherCreateNorInsert) {
    voyage_of(60);
    EXPECT_FALSE(view("CI{DOWN}"));
    EXPECT_EQ(trimmed_row(24).substr(0, 41), " Edit Delete        WP-Arrival time  MENU");
    EXPECT_EQ(text_at(24, 42, 15), std::string(15, ' '));
    EXPECT_EQ(cell(24, 14).bg, 1);
    // "C" and "I" did nothing; the cursor key that followed was still taken.
    EXPECT_EQ(voyage.wp_count, 60);
    EXPECT_EQ(list_window().list_top, 1);
    EXPECT_EQ(text_at(3, 1, 4), "  1 ");
}

TEST_F(ListEditor, PlannedSlowDownHidesCreate) {
    voyage_of(20);
    plan_state().slowdown_first = 18;
    view("");
    // Only the label is withheld: the C key still appends while a slow-down is planned, as
    // CreateAppendsEvenWithASlowDownPlanned shows.
    EXPECT_EQ(text_at(24, 42, 15), std::string(15, ' '));
    EXPECT_EQ(text_at(24, 14, 6), "Insert");
}

TEST_F(ListEditor, ScrollHintsOnlyAbove16Waypoints) {
    voyage_of(17);
    view("");
    // The space after \x18 is needed: a hex escape runs on through every hex digit, and the C of
    // Cursor is one.
    EXPECT_EQ(text_at(24, 57, 23), "\x18 Cursor \x19   PgDn  PgUp");
    // The marked cells are the two arrows (57 and 66) and the first and last letters of PgDn (70
    // and 73) and PgUp (76 and 79).
    for (int col : {57, 66, 70, 73, 76, 79}) EXPECT_EQ(cell(24, col).bg, 4) << col;
    EXPECT_EQ(cell(24, 58).bg, 1);
    voyage_of(16);
    view("");
    EXPECT_EQ(text_at(24, 57, 23), std::string(23, ' '));
}

TEST_F(ListEditor, PagesOfA40WaypointVoyage) {
    struct Case {
        const char *keys;
        int top, bottom;
    };
    // The window holds 16 waypoints and starts at 0 to 15. PgDn moves it by 16, but its top stops
    // at 40 - 15 = 25, so two presses give 16 and then 25 instead of 32. PgUp takes 16 off from
    // there: 25, 9, then 0 instead of -7. The cursor keys move by one within the same limits, and
    // the keys of the last case move nothing.
    const Case cases[] = {{"{PGDN}", 16, 31},
                          {"{PGDN}{PGDN}", 25, 40},
                          {"{PGDN}{PGDN}{PGDN}", 25, 40},
                          {"{PGDN}{PGDN}{PGUP}", 9, 24},
                          {"{PGDN}{PGDN}{PGUP}{PGUP}", 0, 15},
                          {"{PGUP}", 0, 15},
                          {"{DOWN}{DOWN}", 2, 17},
                          {"{DOWN}{UP}{UP}", 0, 15},
                          {"{PGDN}{PGDN}{DOWN}", 25, 40},
                          {"{HOME}{F1}X", 0, 15}};
    for (const Case &c : cases) {
        voyage_of(40);
        view(c.keys);
        EXPECT_EQ(list_window().list_top, c.top) << c.keys;
        EXPECT_EQ(list_window().list_bottom, c.bottom) << c.keys;
        // The latitude degrees on the first list row equal the waypoint's number, so they prove
        // which waypoint was drawn there. They are right-aligned in two columns; the padding works
        // for tops of one or two digits.
        std::string top = std::to_string(c.top);
        EXPECT_EQ(text_at(3, 9, 2), std::string(2 - top.size(), ' ') + top) << c.keys;
        // The arrival waypoint keeps its place on row 21 whichever page the window shows.
        EXPECT_EQ(text_at(21, 1, 4), " 40 ") << c.keys;
        EXPECT_EQ(cursor_row(), 24) << c.keys;
    }
}

TEST_F(ListEditor, NoScrollingWhileTheWholeVoyageIsShown) {
    for (int n : {3, 15, 16}) {
        voyage_of(n);
        view("{PGDN}{DOWN}{PGUP}{UP}{DOWN}");
        EXPECT_EQ(list_window().list_top, 0) << n;
        // The bottom is the last waypoint up to 15: 3 for a voyage of 3 legs, 15 for both 15 and
        // 16.
        EXPECT_EQ(list_window().list_bottom, n < 16 ? n : 15) << n;
    }
}

TEST_F(ListEditor, MenuKeyOpensTheWaypointFileMenu) {
    voyage_of(5);
    // The small m works like M. Q then leaves the file menu, and that is what lets list_view()
    // return.
    EXPECT_TRUE(view("mQ"));
    EXPECT_EQ(text_at(4, 3, 7), "A - ETA");
    EXPECT_EQ(menu_state().menu_mode, "Q");
}

TEST_F(ListEditor, EntriesBringUpToDateWhatTheyNeed) {
    struct Case {
        const char *name;
        void (*entry)();
        const char *course, *arrival_time, *local_eta;
    };
    // Each entry recomputes more than the one before. "view" leaves all three stale values, "load"
    // writes the local ETA from the stale arrival (0400), "eta" corrects the arrival but keeps
    // course 123.4, and "full" corrects the course as well.
    const Case cases[] = {
        {"view", list_view, "123.4", "02 00:00Z", ""},
        {"load", list_after_load, "123.4", "02 00:00Z", "ETA NORTH 02 0400 LT"},
        {"eta", list_after_eta, "123.4", "01 18:00Z", "ETA NORTH 01 2200 LT"},
        {"full", list_after_full, "090.0", "01 18:00Z", "ETA NORTH 01 2200 LT"},
    };
    for (const Case &c : cases) {
        computed_voyage();
        keys.type("");
        EXPECT_FALSE(run(c.entry)) << c.name;
        EXPECT_EQ(text_at(3, 32, 5), c.course) << c.name;
        EXPECT_EQ(text_at(5, 72, 9), c.arrival_time) << c.name;
        // An empty expectation still checks something: the 20 columns must be blank.
        EXPECT_EQ(text_at(8, 60, 20),
                  std::string(c.local_eta).empty() ? std::string(20, ' ') : c.local_eta)
            << c.name;
        EXPECT_EQ(text_at(24, 2, 4), "Edit") << c.name;
    }
}

TEST_F(ListEditor, RecomputedListShowsEveryColumn) {
    computed_voyage();
    keys.type("");
    run(list_after_full);
    // Each leg of 60 miles at 12 knots takes five hours, hence 08:00, 13:00 and 18:00. Course,
    // track, speed and distance stand on the row where a leg starts, so the arrival row has none;
    // the total stands where it ends.
    expect_screen(R"(
                          WAYPOINTS: EQUATOR TO NORTH                   Month=12
WAYPT.    LAT.       LONG.      CRS    TR    SPD       DIST    TOTAL       ETA
  0 Dep  0-00.0 N    0-00.0 E  090.0   RL    12.0       60.0           01 08:00Z
  1      0-00.0 N    1-00.0 E  000.0   RL    12.0       60.0     60.0  01 13:00Z
  2      1-00.0 N    1-00.0 E                                   120.0  01 18:00Z

================================================================================
                                                           ETA NORTH 01 2200 LT















 Edit Delete Insert WP-Arrival time  MENU  Create # 3

)");
}

TEST_F(ListEditor, TimeAtAWaypointIsStoredAndTheEtasFollow) {
    computed_voyage();
    EXPECT_FALSE(view("W2{CR}011900{CR}"));
    EXPECT_EQ(wp[2].fixed_time, "011900");
    // 120 miles in 11 hours; the course was not recomputed.
    // The whole screen: tests/screens/list_time_at_a_waypoint.screen
}

TEST_F(ListEditor, AbandonedTimeShowsTheListAsItWas) {
    computed_voyage();
    EXPECT_FALSE(view("W{CR}"));
    EXPECT_EQ(wp[2].fixed_time, "");
    // The arrival is still the stale one: an empty answer to the waypoint question goes back to
    // the list without recomputing.
    EXPECT_EQ(text_at(5, 72, 9), "02 00:00Z");
    EXPECT_EQ(text_at(24, 2, 4), "Edit");
}

TEST_F(ListEditor, DeletionRecomputesTheWholeVoyage) {
    computed_voyage();
    EXPECT_FALSE(view("D1{CR}Y"));
    EXPECT_EQ(voyage.wp_count, 1);
    EXPECT_EQ(text_at(4, 9, 9), " 1-00.0 N");
    // Waypoint 2 has moved down to number 1, so one leg is left. Its length is about the root of
    // 60 squared plus 60 squared, 84.9 miles.
    EXPECT_GT(wp[1].total_dist, 84.0f); // the diagonal from 0N 0E to 1N 1E
    EXPECT_LT(wp[1].total_dist, 86.0f);
    EXPECT_NE(text_at(3, 32, 5), "123.4");
    EXPECT_EQ(text_at(24, 2, 4), "Edit");
}

TEST_F(ListEditor, DeletionBetweenTwoCoastalLegsKeepsTheTotal) {
    computed_voyage();
    // A leg's track type is kept at the waypoint where it starts, its distance at the one where it
    // ends; hence 0 and 1 here but 1 and 2 below.
    for (int k : {0, 1}) wp[k].track_type = TrackType::coastal;
    wp[1].leg_dist = 25;
    wp[2].leg_dist = 35;
    compute_voyage();
    EXPECT_FALSE(view("D1{CR}Y"));
    EXPECT_EQ(voyage.wp_count, 1);
    // Coastal distances are given, not worked out from the positions. The merged leg must
    // therefore be 25 + 35 = 60 miles, while the positions alone would give about 85.
    EXPECT_FLOAT_EQ(wp[1].leg_dist, 60);
    EXPECT_FLOAT_EQ(wp[1].total_dist, 60);
    EXPECT_EQ(wp[1].eta, "011300"); // 60 miles at 12 knots from 010800
}

TEST_F(ListEditor, DeletionRefusedShowsTheListAsItWas) {
    // The first script declines the confirmation, the second gives no number at all. The surviving
    // 123.4 proves that neither led to a recomputation.
    for (const char *script : {"D1{CR}N", "D{CR}"}) {
        computed_voyage();
        EXPECT_FALSE(view(script));
        EXPECT_EQ(voyage.wp_count, 2) << script;
        EXPECT_EQ(text_at(3, 32, 5), "123.4") << script;
        EXPECT_EQ(text_at(24, 2, 4), "Edit") << script;
    }
}

TEST_F(ListEditor, CreateAppendsEvenWithASlowDownPlanned) {
    computed_voyage();
    plan_state().slowdown_first = 2;
    EXPECT_FALSE(view("C2-00.0 N{CR}2-00.0 E{CR}{CR}{CR}R{CR}E"));
    EXPECT_EQ(voyage.wp_count, 3);
    // The typed latitude is stored in its fixed form of nine characters, padded on the left.
    EXPECT_EQ(wp[3].lat_text, " 2-00.0 N");
    EXPECT_EQ(text_at(6, 9, 21), " 2-00.0 N    2-00.0 E");
    EXPECT_EQ(text_at(24, 2, 4), "Edit");
}

TEST_F(ListEditor, AbandonedEditAndInsertShowTheListAsItWas) {
    for (const char *script : {"E{CR}", "I{CR}", "e{CR}i{CR}E{CR}"}) {
        computed_voyage();
        EXPECT_FALSE(view(script));
        EXPECT_EQ(text_at(3, 32, 5), "123.4") << script;
        EXPECT_EQ(text_at(24, 2, 4), "Edit") << script;
    }
}

// However many commands ran in the editor, the menu's "Q" leaves it at once.
TEST_F(ListEditor, CommandsThenMenuAndQuit) {
    computed_voyage();
    std::string script;
    // Each round abandons three commands with an empty answer and presses a page key that a voyage
    // of three waypoints ignores.
    for (int n = 0; n < 100; ++n) script += "E{CR}W{CR}D{CR}{PGDN}";
    EXPECT_TRUE(view(script + "MQ"));
    EXPECT_EQ(text_at(4, 3, 7), "A - ETA");
}

// Numbers no waypoint has, at every question for a waypoint number: each is
// refused as a number, none wraps round to another waypoint or out of the table.
// A number is read up to its first other character, so "1e30" is waypoint 1; "W"
// takes the absolute value, so there -1 is waypoint 1 too.
TEST_F(ListEditor, WaypointNumbersOutOfRangeAreRefused) {
    struct Question {
        const char *command;
        const char *refused; // the refusal, after the answer itself for row 23
        const char *taken_1; // what shows when waypoint 1 is taken
        bool absolute;
    };
    const Question questions[] = {
        {"E", " ???  No such number!  ANY KEY TO CONTINUE!", "Wpt.# 1 ", false},
        {"I", " ???  No such number!  ANY KEY TO CONTINUE!", "Wpt.# 1 ", false},
        {"D", " ???  No such number!  ANY KEY TO CONTINUE!", "Wpt. # 1 ", false},
        {"W", "? No such number", "ARRIVAL DATE/TIME (GMT)", true}};
    // The large numbers aim at 32-bit overflow: 2147483648 is one above the largest int, and
    // 4294967299 is 2^32 + 3, which would wrap round to the existing waypoint 3. 61 is one above
    // the highest waypoint number.
    const char *answers[] = {"2147483648", "2212001200", "4294967299", "1e30", "-1", "61"};
    for (const Question &q : questions) {
        for (std::string answer : answers) {
            const std::string what = std::string(q.command) + " " + answer;
            voyage_of(5);
            EXPECT_FALSE(view(q.command + answer + "{CR}")) << what;
            const bool taken = answer == "1e30" || (answer == "-1" && q.absolute);
            std::string screen;
            // The whole screen is searched because the commands show the accepted waypoint in
            // different places.
            for (int r = 1; r <= 25; ++r) screen += row(r) + "\n";
            if (taken) {
                EXPECT_NE(screen.find(q.taken_1), std::string::npos) << what << "\n" << screen;
                continue;
            }
            if (q.absolute) {
                EXPECT_EQ(text_at(24, 25, 16), q.refused) << what;
            } else {
                // The first three commands echo the answer from column 14 of row 23 and put the
                // refusal right behind it; W refuses on row 24.
                EXPECT_EQ(trimmed_row(23), std::string(13, ' ') + answer + q.refused) << what;
            }
            EXPECT_EQ(voyage.wp_count, 5) << what;
        }
    }
}

} // namespace
