// The waypoint file menu: its entries for each state of the voyage, and its
// commands, typed the way the officer types.
#include "tests/support/program_test.h"
#include "tests/support/track_display_double.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/file_menu.h"
#include "menus/list_editor.h"
#include "menus/startup.h"
#include "screens/voyage_compute.h"
#include "setup/setup_record.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace {

// Counts the redraws of the track status, drawing nothing.
test::TrackDisplayDouble track_display_double;

// One menu row as the officer reads it: the left entry from column 3, the right one
// from column 42, trailing blanks cut.
std::string menu_row(const std::string &left, const std::string &right) {
    // Two blanks put the left entry in column 3, and padding to 41 characters puts the right one
    // in column 42. Beside a right entry the left one may have at most 39 characters, because the
    // subtraction is unsigned. With both entries empty the search gives npos, npos + 1 is 0, and
    // the erase leaves an empty text.
    std::string text = "  " + left;
    if (!right.empty()) text += std::string(41 - text.size(), ' ') + right;
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The entries expected on screen rows 4 to 14, so index 9 is row 13; an empty text stands for a
// place without an entry.
struct Rows {
    const char *left[11];
    const char *right[11];
};

// Runs waypoint_file_menu on typed keys, then reads the screen and the store. A run that uses up
// its keys while the menu waits gives false, so an empty script simply draws the menu for
// inspection; a script whose last key is an accepted Q gives true. Runs within one test share the
// store and the set-up, so each starts from what the one before left.
class FileMenu : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_sample_setup(test::ShipEngine::not_diesel); // no slow-down timer on the menu
        working_file = "ROUTE1";
        // Five waypoints, no legs computed and no times.
        test::VoyageBuilder().at(50, -5).at(49, -6).at(48, -7).at(47, -8).at(46, -9).put();
        // The double is one object for the whole program, so its count has to start from zero in
        // each test.
        track_display_double.redraws = 0;
    }
    // A departure time and speed, and an arrival time computed from them.
    void time_the_voyage() {
        // The times go straight into the store as DDHHMM texts and nothing is computed: 251830
        // appears on the menu as 25 18:30Z. The legs stay without distances, so a test that needs
        // them sets them itself or uses plan_three_waypoints.
        wp[0].fixed_time = "221200";
        wp[0].eta = "221200";
        wp[0].speed = 12;
        wp[4].eta = "251830";
    }
    // A real three-waypoint voyage, legs computed, no times.
    void plan_three_waypoints() {
        // The arrival is waypoint 2 here, not waypoint 4 as in the voyage of SetUp.
        test::VoyageBuilder().names("", "AZORES").at(50, -5).at(45, -10).at(40, -20).put();
        compute_voyage_quiet(1);
    }
    bool list_shown() {
        // Two pieces of row 24 are enough to tell the list from the menu.
        return text_at(24, 2, 11) == "Edit Delete" && text_at(24, 38, 4) == "MENU";
    }
    // Runs the menu with the keys; true when it returned to its caller.
    bool menu(const std::string &script) {
        keys.type(script);
        return run([] { waypoint_file_menu(); });
    }
    void expect_rows(const Rows &rows) {
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(trimmed_row(4 + i), menu_row(rows.left[i], rows.right[i])) << "row " << 4 + i;
    }
};

TEST_F(FileMenu, VoyageWithoutDepartureTime) {
    EXPECT_FALSE(menu(""));
    // The whole screen: tests/screens/file_menu_without_departure_time.screen
    expect_rows({{"A - ETA", "B - Print WP list", "C - Chart list & comments", "D - ETD/speed",
                  "G - G.C. Points", "H - HELP", "J - Insert pre-arrival position",
                  "K - AMVER arrival message C:\\MAIL", "L - Load/delete WP file   C:", "",
                  "N - Create New WP file"},
                 {"", "", "Q - Quit to MAIN MENU", "", "S - Save file", "", "",
                  "V - Condense list for AMVER", "W - WAYPOINT LIST", "", ""}});
}

// A timed voyage without a report: the left column is the same with and without
// slow-down waypoints; the right one offers the RPM planning or asks for a reload.
TEST_F(FileMenu, TimedVoyageWithoutReport) {
    const char *const timed_left[11] = {"A - ETA                   25 18:30Z",
                                        "B - Print WP list",
                                        "C - Chart list & comments",
                                        "D - ETD/speed             22 12:00Z",
                                        "G - G.C. Points",
                                        "H - HELP",
                                        "J - Insert pre-arrival position",
                                        "K - AMVER arrival message C:\\MAIL",
                                        "L - Load/delete WP file   C:",
                                        "",
                                        "N - Create New WP file"};
    const struct {
        const char *what;
        // 0 means that no slow-down is planned. With 3, the AMVER departure message, saving and
        // condensing go from the menu, and R asks for a reload.
        int slowdown_first;
        const char *amver_entry; // row 13 of the left column
        const char *right[11];
    } cases[] = {
        {"no slow-down",
         0,
         "M - AMVER departure message",
         {"O - Slow-down waypoints", "P - Position Report", "Q - Quit to MAIN MENU",
          "R - RPM required", "S - Save file", "T - Auto-track  OFF", "",
          "V - Condense list for AMVER", "W - WAYPOINT LIST", "Y - DR position", ""}},
        // "M" would do nothing after a plan: it is not offered.
        {"slow-down planned",
         3,
         "",
         {"O - Slow-down waypoints", "P - Position Report", "Q - Quit to MAIN MENU",
          "R - RELOAD ROUTE1 so the RPM's", "    can be reclaculated !", "T - Auto-track  OFF", "",
          "", "W - WAYPOINT LIST", "Y - DR position", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        time_the_voyage();
        plan_state().slowdown_first = c.slowdown_first;
        EXPECT_FALSE(menu(""));
        Rows rows;
        std::copy(std::begin(timed_left), std::end(timed_left), rows.left);
        // Row 13 is the one left entry that depends on the slow-down plan, so it is patched into
        // the copied column.
        rows.left[9] = c.amver_entry;
        std::copy(std::begin(c.right), std::end(c.right), rows.right);
        expect_rows(rows);
    }
}

TEST_F(FileMenu, TimesAndExtrasAreYellowOnRed) {
    time_the_voyage();
    EXPECT_FALSE(menu(""));
    // A red field starts one blank before its text: the ETA text begins in column 29, its field in
    // column 28. Row 7 is tested on the closing Z of the departure time, in column 37.
    const std::pair<int, int> extras[] = {{1, 31},  {2, 33},  {4, 28}, {7, 37},
                                          {11, 28}, {12, 28}, {9, 57}};
    for (auto [r, c] : extras) {
        EXPECT_EQ(cell(r, c).fg, 14) << r << "," << c;
        EXPECT_EQ(cell(r, c).bg, 4) << r << "," << c;
    }
    // Columns 27 and 39 of row 4 lie on either side of the ETA's field, and column 37 of row 11
    // lies just past the field of C:\MAIL; the others are command letters.
    const std::pair<int, int> plain[] = {{4, 3}, {4, 27}, {4, 39}, {9, 42}, {11, 37}, {13, 42}};
    for (auto [r, c] : plain) {
        EXPECT_EQ(cell(r, c).fg, 15) << r << "," << c;
        EXPECT_EQ(cell(r, c).bg, 1) << r << "," << c;
    }
}

TEST_F(FileMenu, OnePositionReport) {
    time_the_voyage();
    voyage.pr_index = 2;
    wp[2].fixed_time = "231200";
    EXPECT_FALSE(menu(""));
    // The whole screen: tests/screens/file_menu_one_position_report.screen
}

// Each report's time is the fixed_time of the waypoint its index names: row 5 shows the earlier
// report, waypoint 2 at 23 12:00, and row 6 the latest, waypoint 3 at 24 12:00, beside the Quit
// entry.
TEST_F(FileMenu, TwoPositionReports) {
    time_the_voyage();
    voyage.prev_pr_index = 2;
    voyage.pr_index = 3;
    wp[2].fixed_time = "231200";
    wp[3].fixed_time = "241200";
    EXPECT_FALSE(menu(""));
    EXPECT_EQ(trimmed_row(5), menu_row("B - Print WP list", "P - Position Report     23 12:00Z"));
    EXPECT_EQ(trimmed_row(6),
              menu_row("C - Chart list & comments", "Q - Quit to MAIN MENU   24 12:00Z"));
}

TEST_F(FileMenu, SlowDownTimerOnlyOnADieselShipWithASchedule) {
    // The entry needs a diesel ship and minutes in the first step of the schedule; an empty text
    // and "0" both count as no schedule.
    const struct {
        int diesel;
        const char *minutes;
        bool shown;
    } cases[] = {{1, "20", true}, {0, "20", false}, {1, "", false}, {1, "0", false}};
    for (const auto &c : cases) {
        setup.diesel_ship = c.diesel;
        setup.slowdown_minutes[0] = c.minutes;
        EXPECT_FALSE(menu(""));
        EXPECT_EQ(trimmed_row(10),
                  menu_row("J - Insert pre-arrival position", c.shown ? "U - Slow-down timer" : ""))
            << c.diesel << " " << c.minutes;
    }
}

TEST_F(FileMenu, AutoTrackFillsTheLowerRowsAndFollowsTheClock) {
    time_the_voyage();
    auto_track_state().auto_track = 1;
    install_track_display(&track_display_double);
    EXPECT_FALSE(menu("{+1s}"));
    EXPECT_EQ(auto_track_state().track_refresh, 1);
    EXPECT_EQ(trimmed_row(9), menu_row("H - HELP", "T - Auto-track  ON"));
    // The panel is red from edge to edge on rows 17 to 22, and rows 16 and 23 around it keep the
    // menu's blue.
    for (int r = 17; r <= 22; ++r) {
        EXPECT_EQ(cell(r, 1).bg, 4) << r;
        EXPECT_EQ(cell(r, 80).bg, 4) << r;
    }
    EXPECT_EQ(cell(16, 1).bg, 1);
    EXPECT_EQ(cell(23, 1).bg, 1);
    EXPECT_EQ(text_at(18, 3, 6), "Time: "); // the status is drawn with the panel
    int drawn = track_display_double.redraws;
    keys.type("{+60s}");
    // The wait is called directly, without the menu around it, so the further redraws come from
    // the clock running on during the wait and not from the menu being drawn again.
    EXPECT_FALSE(run([] {
        menu_wait_key();
        menu_wait_key();
    }));
    EXPECT_GT(track_display_double.redraws, drawn);
}

TEST_F(FileMenu, DateOnRow2TurnsWithTheClockWhileWaiting) {
    // Midnight, a month's end, February's in a leap year, a year's end.
    const std::pair<platform::DateTime, const char *> last_seconds_of_days[] = {
        {{2026, 12, 22, 23, 59, 59}, "12-23-2026"},
        {{2026, 6, 30, 23, 59, 59}, "07-01-2026"},
        {{2028, 2, 28, 23, 59, 59}, "02-29-2028"},
        {{2026, 12, 31, 23, 59, 59}, "01-01-2027"}};
    for (const auto &[last_second, next_date] : last_seconds_of_days) {
        keys.set_now(last_second);
        EXPECT_FALSE(menu(""));
        // The screen at the last second of the day becomes the expected one once the date in
        // columns 5 to 14 and the time in columns 66 to 73 of row 2 are replaced: 12-22-2026
        // 23:59:59 turns into 12-23-2026 00:00:00. Comparing the whole screen also catches a
        // change anywhere else.
        platform::Cells expected = screen_cells();
        for (int i = 0; i < 10; ++i) expected[1][4 + i].ch = next_date[i];
        for (int i = 0; i < 8; ++i) expected[1][65 + i].ch = "00:00:00"[i];
        // The clock is put back to the last second, so that the step of one second crosses
        // midnight.
        keys.set_now(last_second);
        EXPECT_FALSE(menu("{+1s}"));
        EXPECT_TRUE(screen_cells() == expected) << next_date << ": " << trimmed_row(2);
    }
}

TEST_F(FileMenu, FileNameCentredHalvesToTheEvenColumn) {
    // The column is 34 less half the length of the name, a half going to the even number: ROUTE
    // gives 31.5 and so 32, ABCDEFG gives 30.5 and so 30. ROUTE1 and ABCDEFGH leave no half to
    // round.
    const std::pair<const char *, int> names[] = {
        {"ROUTE1", 31}, {"ROUTE", 32}, {"ABCDEFG", 30}, {"ABCDEFGH", 30}, {"A", 34}};
    for (auto [name, column] : names) {
        working_file = name;
        EXPECT_FALSE(menu(""));
        EXPECT_EQ(text_at(1, column, 13), " FILE NAME: " + std::string(1, name[0])) << name;
        // The cell before the field is still blue, so the field cannot have begun further left.
        EXPECT_EQ(cell(1, column - 1).bg, 1) << name;
    }
}

TEST_F(FileMenu, NoFileNameWithoutAWorkingFile) {
    working_file = "";
    EXPECT_FALSE(menu(""));
    EXPECT_EQ(trimmed_row(1), "");
    EXPECT_EQ(text_at(2, 33, 13), std::string(13, ' '));
}

TEST_F(FileMenu, QuitReturnsAndOtherKeysWait) {
    EXPECT_TRUE(menu("x1{CR}{F1}Q"));
    EXPECT_EQ(menu_state().menu_mode, "Q");
    // P, O, R, Y and T need a timed voyage and U a diesel ship with a schedule, so here they are
    // passed over like the keys that are no commands.
    EXPECT_FALSE(menu("x1{CR}{F1}PZORYTU"));
    EXPECT_EQ(trimmed_row(4), "  A - ETA");
}

TEST_F(FileMenu, AmverKeys) {
    time_the_voyage();
    setup.amver_a_line = "A/SHIP/CALL//";
    EXPECT_TRUE(menu("K{CR}Q")); // the arrival time left empty: back to the menu
    EXPECT_EQ(trimmed_row(11),
              menu_row("K - AMVER arrival message C:\\MAIL", "V - Condense list for AMVER"));
    voyage.initial_course_text = "245";
    EXPECT_TRUE(menu("M{CR}{CR}Q")); // the output left unchosen
    EXPECT_EQ(trimmed_row(13), menu_row("M - AMVER departure message", "Y - DR position"));
    voyage.pr_index = 2;
    wp[2].fixed_time = "231200";
    wp[3].eta = "241200";
    voyage.dep_name = "FASTNET";
    voyage.arr_name = "FINISTERRE";
    voyage.req_speed_tenths = "120";
    // With a position report on waypoint 2, V no longer condenses the list: it asks for the reason
    // for a deviation.
    EXPECT_FALSE(menu("V"));
    EXPECT_EQ(trimmed_row(1), "REASON FOR DEVIATION (AMVER `X' line):");
    plan_state().slowdown_first = 3; // "M" and "V" are not offered
    EXPECT_TRUE(menu("MVQ"));
    EXPECT_EQ(trimmed_row(4),
              menu_row("A - ETA                   25 18:30Z", "O - Slow-down waypoints"));
    EXPECT_EQ(trimmed_row(13), menu_row("", "Y - DR position"));
}

TEST_F(FileMenu, CondenseShowsTheListWithoutRecomputing) {
    time_the_voyage();
    for (int k = 1; k <= 4; ++k) {
        // These 20-mile legs do not fit the positions, which are a degree of latitude or more
        // apart, so a result of 4 x 20 = 80 miles shows that the stored distances are added up.
        // Likewise 80 miles at 12 knots would give an ETA of 221840, but the stored 251830 has to
        // stay.
        wp[k].leg_dist = 20;
        wp[k - 1].speed = 12;
    }
    wp[4].eta = "251830";
    EXPECT_FALSE(menu("V"));
    EXPECT_TRUE(list_shown());
    EXPECT_EQ(voyage.wp_count, 1);
    EXPECT_EQ(wp[0].track_type, TrackType::coastal);
    EXPECT_FLOAT_EQ(wp[1].leg_dist, 80);
    EXPECT_EQ(wp[1].eta, "251830");
}

TEST_F(FileMenu, SaveIgnoredWithASlowDownPlanned) {
    time_the_voyage();
    plan_state().slowdown_first = 3;
    // The Q after the S still returns, so S did not open a question that would have taken it as an
    // answer.
    EXPECT_TRUE(menu("SQ"));
    EXPECT_EQ(trimmed_row(23), "");
    EXPECT_TRUE(keys.commands.empty());
}

TEST_F(FileMenu, SaveThenLoadBringsTheVoyageBack) {
    plan_three_waypoints();
    chart_notes = {"BA 2675", "", ""};
    // The folder C stands for drive C: in the test's own folder.
    std::filesystem::create_directory("C");
    EXPECT_FALSE(menu("SROUTE1{CR}"));
    EXPECT_TRUE(exists("C/ROUTE1.DAT"));
    EXPECT_EQ(trimmed_row(8), menu_row("G - G.C. Points", "S - Save file"));
    const auto saved = wp;
    // The store is changed after the save, so the values checked after the load must have come
    // from the file.
    wp[1].lat_deg = 0;
    chart_notes = {};
    EXPECT_FALSE(menu("LROUTE1{CR}"));
    EXPECT_TRUE(list_shown());
    EXPECT_EQ(wp[1].lat_deg, saved[1].lat_deg);
    EXPECT_EQ(wp[2].total_dist_text, saved[2].total_dist_text);
    EXPECT_EQ(chart_notes[0], "BA 2675");
    EXPECT_TRUE(menu("MQ"));
}

TEST_F(FileMenu, LoadLeftEmptyComesBackToTheMenu) {
    std::filesystem::create_directory("C");
    EXPECT_FALSE(menu("L{CR}"));
    EXPECT_EQ(trimmed_row(12), menu_row("L - Load/delete WP file   C:", "W - WAYPOINT LIST"));
}

TEST_F(FileMenu, HelpAndChartListComeBackToTheMenu) {
    write("readme.doc", "guide\n");
    // The V is typed to the help screen, where it means View, and not to the menu, where it would
    // condense the list.
    EXPECT_FALSE(menu("HV"));
    EXPECT_EQ(keys.commands, std::vector<std::string>{"view readme.doc"});
    EXPECT_EQ(trimmed_row(6), menu_row("C - Chart list & comments", "Q - Quit to MAIN MENU"));
    // The first C opens the chart list, and what follows up to the first Enter is the note, which
    // therefore begins with CHARTS.
    EXPECT_FALSE(menu("CCHARTS BA 1234{CR}{CR}Y"));
    EXPECT_EQ(chart_notes[0], "CHARTS BA 1234");
    EXPECT_EQ(trimmed_row(6), menu_row("C - Chart list & comments", "Q - Quit to MAIN MENU"));
}

TEST_F(FileMenu, PrintsTheListAndWaits) {
    time_the_voyage();
    EXPECT_FALSE(menu("B"));
    EXPECT_EQ(keys.printed.size(), 1u);
    // A failed print sounds its tones and leaves the menu in use, so the Q still returns.
    keys.fail_print = true;
    EXPECT_TRUE(menu("BQ"));
    EXPECT_EQ(keys.tones, 51);
}

// A slow spooler leaves the screen as it was when the job was sent: "Printing..."
// stands on row 24 while it runs, and the menu is whole again afterwards.
TEST_F(FileMenu, PrintingIsShownWhileTheListIsPrinted) {
    time_the_voyage();
    EXPECT_FALSE(menu(""));
    const platform::Cells before = screen_cells();
    EXPECT_FALSE(menu("B"));
    std::string row_24;
    // Rows count from 0 here, so index 23 is row 24; 34 blanks, 11 characters and 35 blanks fill
    // its 80 columns.
    for (const platform::Cell &c : keys.shown_at_print[23]) row_24 += static_cast<char>(c.ch);
    EXPECT_EQ(row_24, std::string(34, ' ') + "Printing..." + std::string(35, ' '));
    EXPECT_TRUE(screen_cells() == before);
}

TEST_F(FileMenu, DepartureTimeAndSpeedGiveTheListWithETAs) {
    plan_three_waypoints();
    // The answers are the departure time, the month and the speed; the last one is left empty, and
    // the arrival zone still becomes +1.
    EXPECT_FALSE(menu("D221200{CR}12{CR}14{CR}{CR}"));
    EXPECT_TRUE(list_shown());
    EXPECT_EQ(wp[0].fixed_time, "221200");
    EXPECT_EQ(voyage.dep_month, "12");
    EXPECT_EQ(wp[0].speed, 14);
    EXPECT_EQ(voyage.arr_zone, "+1");
    // 897.8 miles at 14 knots: 64 h 08 min after 22 12:00.
    EXPECT_EQ(wp[2].eta, "250408");
    EXPECT_TRUE(menu("Q"));
}

TEST_F(FileMenu, DepartureAbandonedComesBackToTheMenu) {
    plan_three_waypoints();
    // An empty first answer gives up the whole entry, so no departure time is stored.
    EXPECT_FALSE(menu("D{CR}"));
    EXPECT_EQ(trimmed_row(7), "  D - ETD/speed");
    EXPECT_EQ(wp[0].fixed_time, "");
}

TEST_F(FileMenu, ArrivalWithoutDepartureTimeStaysInTheMenu) {
    plan_three_waypoints();
    // Without a departure time there is no speed to work out, so the time is stored as fixed time
    // and ETA alike and the menu stays. The zone is taken off for local time: 18:00Z in zone +2 is
    // 16:00 LT.
    EXPECT_FALSE(menu("A251800{CR}+2{CR}"));
    EXPECT_EQ(wp[2].fixed_time, "251800");
    EXPECT_EQ(wp[2].eta, "251800");
    EXPECT_EQ(voyage.arr_zone, "+2");
    EXPECT_EQ(voyage.arr_local_text, "25 1600 LT");
    EXPECT_EQ(trimmed_row(4), menu_row("A - ETA                   25 18:00Z", ""));
}

TEST_F(FileMenu, ArrivalWithDepartureTimeShowsTheRecomputedList) {
    plan_three_waypoints();
    wp[0].fixed_time = wp[0].eta = "221200";
    voyage.dep_month = "12";
    voyage.arr_zone = "+1";
    compute_voyage_quiet(1);
    // With both ends timed, the speed is what has to be found: about 11.5 knots, the same on both
    // legs. The zone left empty keeps +1, so 18:00Z is 17:00 LT.
    EXPECT_FALSE(menu("A251800{CR}{CR}"));
    EXPECT_TRUE(list_shown());
    EXPECT_EQ(wp[2].fixed_time, "251800");
    EXPECT_EQ(wp[2].eta, "251800");
    EXPECT_EQ(voyage.arr_local_text, "25 1700 LT");
    // The speed that meets both times: 897.8 miles in 78 hours.
    EXPECT_NEAR(wp[0].speed, 897.82f / 78, 0.001);
    EXPECT_EQ(wp[1].speed, wp[0].speed);
}

TEST_F(FileMenu, ArrivalAbandonedOrRemovedWithoutATime) {
    plan_three_waypoints();
    EXPECT_FALSE(menu("A{CR}"));
    EXPECT_EQ(trimmed_row(4), "  A - ETA");
    // A slash removes the arrival time; with none stored it changes nothing.
    EXPECT_FALSE(menu("A/{CR}"));
    EXPECT_EQ(trimmed_row(4), "  A - ETA");
    EXPECT_EQ(wp[2].fixed_time, "");
}

TEST_F(FileMenu, ArrivalRemovedWithoutDepartureTimeTakesItsETAWithIt) {
    plan_three_waypoints();
    EXPECT_FALSE(menu("A251800{CR}+2{CR}"));
    EXPECT_EQ(trimmed_row(4), menu_row("A - ETA                   25 18:00Z", ""));
    // No departure time is there to compute another ETA from, so the removal has to clear the ETA
    // and the local time text too, or row 4 would go on showing 25 18:00Z.
    EXPECT_FALSE(menu("A/{CR}"));
    EXPECT_EQ(trimmed_row(4), "  A - ETA");
    EXPECT_EQ(wp[2].fixed_time, "");
    EXPECT_EQ(wp[2].eta, "");
    EXPECT_EQ(voyage.arr_local_text, "");
}

TEST_F(FileMenu, ArrivalRemovedWithASlowDownPlannedClearsTheSlowDownTime) {
    time_the_voyage();
    plan_state().slowdown_first = 3;
    wp[3].fixed_time = "251200";
    wp[4].fixed_time = "251830";
    // With a slow-down planned from waypoint 3, the slash clears the fixed time of that waypoint
    // and leaves the arrival's own 251830. The voyage has a departure time, so the list follows.
    EXPECT_FALSE(menu("A/{CR}"));
    EXPECT_TRUE(list_shown());
    EXPECT_EQ(wp[3].fixed_time, "");
    EXPECT_EQ(wp[4].fixed_time, "251830");
}

TEST_F(FileMenu, BetweenMenuAndListAsOftenAsTheOfficerLikes) {
    plan_three_waypoints();
    std::string script;
    // W opens the list and M comes back, 400 keys in all. One Q must then end the run, however
    // often the two screens have followed each other.
    for (int i = 0; i < 200; ++i) script += "WM";
    EXPECT_TRUE(menu(script + "Q"));
    EXPECT_TRUE(keys.script_done());
}

TEST_F(FileMenu, NewFileStartsAFreshVoyage) {
    plan_three_waypoints();
    voyage.pr_index = 1;
    EXPECT_FALSE(menu("N"));
    EXPECT_EQ(text_at(1, 29, 17), " CREATE NEW FILE ");
    EXPECT_EQ(working_file, "NEW FILE");
    // The menu finds a report's time through this index, so the old voyage's 1 must not stay
    // behind.
    EXPECT_EQ(voyage.pr_index, 0);
}

TEST_F(FileMenu, ListEditorsMenuKeyComesHereAndQuitLeavesBoth) {
    plan_three_waypoints();
    // The menu is entered from the list here, so its Q has to end list_view as well; if the list
    // went on waiting, the run would give false.
    keys.type("MQ");
    bool returned = run([] { list_view(); });
    EXPECT_TRUE(returned);
    EXPECT_TRUE(keys.script_done());
}

// Uses the same voyage and set-up but enters through main_menu, which goes on waiting after the
// file menu returns. Its runs therefore end with false, and the screen tells which menu is up.
class MainMenuToFileMenu : public FileMenu {
  protected:
    bool start(const std::string &script) {
        keys.type(script);
        return run([] { main_menu(); });
    }
};

TEST_F(MainMenuToFileMenu, WOpensTheMenuAndQReturns) {
    EXPECT_FALSE(start("W"));
    EXPECT_EQ(text_at(1, 31, 19), " FILE NAME: ROUTE1 ");
    EXPECT_FALSE(start("WQ"));
    EXPECT_EQ(text_at(11, 20, 22), "    P - Program set-up");
    EXPECT_EQ(text_at(19, 20, 26), "    W - Waypoint file menu");
}

TEST_F(MainMenuToFileMenu, WIgnoredWithoutAVoyage) {
    // The five waypoints are still in the store; the empty file name alone makes the main menu
    // pass over W.
    working_file = "";
    EXPECT_FALSE(start("W"));
    EXPECT_EQ(text_at(11, 20, 22), "    P - Program set-up");
}

TEST_F(MainMenuToFileMenu, HelpFromTheMainMenu) {
    write("readme.doc", "guide\n");
    EXPECT_FALSE(start("H"));
    EXPECT_EQ(text_at(12, 36, 8), "V - View");
    // The P is typed to the help screen, which prints the text of readme.doc; on the main menu
    // itself P is the program set-up.
    EXPECT_FALSE(start("HP"));
    EXPECT_EQ(keys.printed, std::vector<std::string>{"guide\n"});
    EXPECT_EQ(text_at(11, 20, 22), "    P - Program set-up");
}

} // namespace
