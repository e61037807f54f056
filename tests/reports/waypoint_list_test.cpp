// The waypoint list on the screen and on paper, drawn from a voyage store filled
// the way the leg and ETA computation leaves it.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/list_editor.h"

#include "reports/waypoint_list.h"
#include "sailing/clock.h"
#include "sailing/text_forms.h"

#include <string>
#include <vector>

namespace {

// A voyage of legs of 60 miles due east at 12 knots from day 1 08:00, five hours
// a leg; waypoint k is reached after 60 k miles.
void voyage_of(int n) {
    // The n + 1 waypoints all stand on one position, so the distances, courses and ETAs set below
    // cannot be worked out from the coordinates. A test that ran the leg computation over this
    // voyage would lose the round numbers it compares with.
    test::VoyageBuilder built;
    built.names("HALIFAX", "BERMUDA").speed(12);
    for (int k = 0; k <= n; ++k) built.at(20, -65);
    built.put();
    for (int k = 0; k <= n; ++k) {
        Waypoint &w = wp[k];
        // Distances and ETAs are kept as numbers and as ready text, and both have to be set
        // together. The departure's distance texts stay empty, which is why its TOTAL column is
        // blank on the screen and reads "-0-" on paper.
        w.total_dist = 60.0f * k;
        w.total_dist_text = k == 0 ? "" : tenths_text(w.total_dist, 5, ' ');
        // The distance belongs to the waypoint where the leg ends, while course and speed belong
        // to the one where it starts. The DIST column of row k therefore comes from waypoint k +
        // 1: the departure row shows 60.0 although its own text is empty, and the arrival row
        // shows none.
        w.leg_dist = k == 0 ? 0 : 60;
        w.leg_dist_text = k == 0 ? "" : tenths_text(60, 6, ' ');
        // Hour 32 is day 1 at 08:00, since day 1 begins at hour 24, and 744 hours are a month of
        // 31 days. Waypoint 40 gives 32 + 200 = 232 hours, which is nine days and 16 hours, or
        // 091600.
        w.eta = hours_to_ddhhmm(32.0f + 5 * k, 744);
        // The arrival starts no leg, so it has neither course nor speed and its row closes the
        // list without leg columns.
        if (k < n) {
            w.course_text = "090.0";
            w.speed_text = "12.0";
        }
    }
    // The departure has a fixed time like any other time that was entered, yet the list must not
    // star it. MarkersAndStarredTimes relies on this assignment to check that.
    wp[0].fixed_time = wp[0].eta;
    voyage.dep_month = "12";
}

// Each test fills the global voyage store with voyage_of, changes the few fields it is about,
// draws or prints, and then reads the test screen or the recorded print job. On the screen,
// waypoint k of a page that begins at list_top stands on row 3 + k - list_top.
class WaypointList : public test::ProgramTest {
  protected:
    void SetUp() override { ProgramTest::SetUp(); }
    // Compares all 80 columns, so one character left over from an earlier drawing fails the check.
    bool row_is_blank(int r) { return row(r) == std::string(80, ' '); }
    // Splits the first print job into lines without their CR LF. The job must end in CR LF,
    // because the search moves on by end + 2 after each line. With nothing printed, at(0) throws
    // and the test fails there.
    std::vector<std::string> printed_lines() {
        std::vector<std::string> lines;
        const std::string &text = keys.printed.at(0);
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
};

// The separator has the full 80 columns on the screen and on paper alike, so both kinds of test
// compare with it.
const std::string rule(80, '=');

// The largest voyage that needs no second page: waypoints 0 to 15 fill rows 3 to 18. Because the
// arrival is on the page itself, it is not repeated below, and the separator follows on row 20.
TEST_F(WaypointList, SixteenWaypointsFitOnOnePage) {
    voyage_of(15);
    show_waypoint_list();
    EXPECT_EQ(list_window().list_top, 0);
    EXPECT_EQ(list_window().list_bottom, 15);
    // The arrival closes the page without leg columns; one empty row, the separator.
    expect_screen(R"(
                        WAYPOINTS: HALIFAX TO BERMUDA                   Month=12
WAYPT.    LAT.       LONG.      CRS    TR    SPD       DIST    TOTAL       ETA
  0 Dep 20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0           01 08:00Z
  1     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0     60.0  01 13:00Z
  2     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    120.0  01 18:00Z
  3     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    180.0  01 23:00Z
  4     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    240.0  02 04:00Z
  5     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    300.0  02 09:00Z
  6     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    360.0  02 14:00Z
  7     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    420.0  02 19:00Z
  8     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    480.0  03 00:00Z
  9     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    540.0  03 05:00Z
 10     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    600.0  03 10:00Z
 11     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    660.0  03 15:00Z
 12     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    720.0  03 20:00Z
 13     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    780.0  04 01:00Z
 14     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    840.0  04 06:00Z
 15     20-00.0 N   65-00.0 W                                   900.0  04 11:00Z

================================================================================





)");
    EXPECT_TRUE(row_is_blank(19));
    EXPECT_EQ(row(20), rule);
    EXPECT_TRUE(row_is_blank(21));
    // The cursor is left on the menu row, ready for the list's keys.
    EXPECT_EQ(cursor_row(), 24);
    EXPECT_EQ(cursor_col(), 20);
    // The rows are bright white on blue. The header line is yellow on red out to column 80, not
    // only behind its words.
    EXPECT_EQ(cell(3, 9).fg, 15);
    EXPECT_EQ(cell(3, 9).bg, 1);
    EXPECT_EQ(cell(2, 80).bg, 4);
    EXPECT_EQ(cell(2, 1).fg, 14);
}

// One waypoint more than the page holds. Waypoint 15 is now the start of a leg and shows its
// course on row 18, the arrival gets row 21 to itself, and the separator moves down from row 20 to
// row 23.
TEST_F(WaypointList, SeventeenWaypointsShowTheArrivalBelowThePage) {
    voyage_of(16);
    show_waypoint_list();
    EXPECT_EQ(list_window().list_bottom, 15);
    EXPECT_EQ(text_at(18, 1, 4), " 15 ");
    EXPECT_EQ(text_at(18, 32, 5), "090.0");
    EXPECT_TRUE(row_is_blank(19));
    EXPECT_TRUE(row_is_blank(20));
    EXPECT_EQ(row(21), " 16     20-00.0 N   65-00.0 W                                   960.0  "
                       "04 16:00Z");
    EXPECT_TRUE(row_is_blank(22));
    EXPECT_EQ(row(23), rule);
}

TEST_F(WaypointList, ScrolledPageLeavesNothingOfTheLongerRows) {
    voyage_of(40);
    show_waypoint_list();
    // Makes sure that row 18 holds a course before the scroll. Without it the test could pass with
    // nothing there to be wiped.
    ASSERT_EQ(text_at(18, 32, 5), "090.0");
    // The window is set by hand to the last 16 waypoints, 40 - 15 = 25 to 40. Row 18 now takes the
    // arrival, whose row lacks leg columns, so the old course, speed and distance have to be
    // overwritten with blanks. The arrival also keeps its place on row 21 and is seen twice.
    list_window().list_top = 25;
    list_window().list_bottom = 40;
    redraw_list_page();
    expect_screen(R"(
                        WAYPOINTS: HALIFAX TO BERMUDA                   Month=12
WAYPT.    LAT.       LONG.      CRS    TR    SPD       DIST    TOTAL       ETA
 25     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   1500.0  06 13:00Z
 26     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   1560.0  06 18:00Z
 27     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   1620.0  06 23:00Z
 28     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   1680.0  07 04:00Z
 29     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   1740.0  07 09:00Z
 30     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   1800.0  07 14:00Z
 31     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   1860.0  07 19:00Z
 32     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   1920.0  08 00:00Z
 33     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   1980.0  08 05:00Z
 34     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   2040.0  08 10:00Z
 35     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   2100.0  08 15:00Z
 36     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   2160.0  08 20:00Z
 37     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   2220.0  09 01:00Z
 38     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   2280.0  09 06:00Z
 39     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   2340.0  09 11:00Z
 40     20-00.0 N   65-00.0 W                                  2400.0  09 16:00Z


 40     20-00.0 N   65-00.0 W                                  2400.0  09 16:00Z

================================================================================


)");
}

TEST_F(WaypointList, MarkersAndStarredTimes) {
    voyage_of(6);
    // Waypoints 2 and 4 are the position reports, on rows 5 and 7. Waypoint 5 has a fixed time but
    // is no report, so it alone on row 8 earns a star.
    voyage.prev_pr_index = 2;
    voyage.pr_index = 4;
    for (int k : {2, 4, 5}) wp[k].fixed_time = wp[k].eta;
    voyage.arr_local_text = "02 0200 LT";
    show_waypoint_list();

    EXPECT_EQ(text_at(3, 5, 3), "Dep");
    // Column 71 is reserved for the star and the ETA begins in column 72. The blank here shows
    // that the departure's fixed time goes unstarred.
    EXPECT_EQ(text_at(3, 71, 10), " 01 08:00Z");
    // Position reports: their own fixed time, no star, green to the end of the row.
    for (int r : {5, 7}) {
        // The green begins with the marker in column 5; the waypoint number before it keeps the
        // blue of the page.
        EXPECT_EQ(text_at(r, 5, 3), "{P}") << r;
        EXPECT_EQ(text_at(r, 71, 1), " ") << r;
        EXPECT_EQ(cell(r, 4).bg, 1) << r;
        EXPECT_EQ(cell(r, 5).bg, 2) << r;
        EXPECT_EQ(cell(r, 80).bg, 2) << r;
    }
    // Any other fixed time: star and ETA in yellow on red.
    EXPECT_EQ(cell(8, 71).fg, 14);
    EXPECT_EQ(cell(8, 71).bg, 4);
    // The red starts exactly at the star, so the column before it is still blue.
    EXPECT_EQ(cell(8, 70).bg, 1);
    expect_screen(R"(
                        WAYPOINTS: HALIFAX TO BERMUDA                   Month=12
WAYPT.    LAT.       LONG.      CRS    TR    SPD       DIST    TOTAL       ETA
  0 Dep 20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0           01 08:00Z
  1     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0     60.0  01 13:00Z
  2 {P} 20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    120.0  01 18:00Z
  3     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    180.0  01 23:00Z
  4 {P} 20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    240.0  02 04:00Z
  5     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    300.0 *02 09:00Z
  6     20-00.0 N   65-00.0 W                                   360.0  02 14:00Z

================================================================================










    {P} POSITION REPORT                     <*> ACTUAL or REQUIRED arrival time.
                                                         ETA BERMUDA 02 0200 LT


)");
    // Drawing the page also records that a star was met on it, and the legend's layout depends on
    // that.
    EXPECT_TRUE(list_window().star_shown);

    // Legend on row 22, the local ETA below the star note, ending in column 79.
    EXPECT_EQ(cell(22, 5).bg, 2);
    EXPECT_EQ(cell(22, 45).bg, 4);
    // "ETA BERMUDA 02 0200 LT" has 22 characters, so ending in column 79 it starts in column 58.
    // It keeps the blue ground, unlike the coloured legend entries.
    EXPECT_EQ(cell(23, 58).bg, 1);
    expect_screen(R"(
                        WAYPOINTS: HALIFAX TO BERMUDA                   Month=12
WAYPT.    LAT.       LONG.      CRS    TR    SPD       DIST    TOTAL       ETA
  0 Dep 20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0           01 08:00Z
  1     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0     60.0  01 13:00Z
  2 {P} 20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    120.0  01 18:00Z
  3     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    180.0  01 23:00Z
  4 {P} 20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    240.0  02 04:00Z
  5     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    300.0 *02 09:00Z
  6     20-00.0 N   65-00.0 W                                   360.0  02 14:00Z

================================================================================










    {P} POSITION REPORT                     <*> ACTUAL or REQUIRED arrival time.
                                                         ETA BERMUDA 02 0200 LT


)");
}

TEST_F(WaypointList, LocalEtaBesideTheSeparatorWithoutReportOrStar) {
    voyage_of(3);
    voyage.arr_local_text = "01 2300 LT";
    show_waypoint_list();
    // The arrival is on row 6, followed by an empty row and the separator on row 8. With no legend
    // to share the space, the local ETA comes straight after it on row 9 instead of down at row
    // 22.
    EXPECT_EQ(row(8), rule);
    EXPECT_EQ(trimmed_row(9), std::string(57, ' ') + "ETA BERMUDA 01 2300 LT");
    EXPECT_FALSE(list_window().star_shown);
}

// In page mode the legend keeps to row 22, clear of the menu row, and the separator
// stays whole: the local ETA that a star note pushes off row 22 goes to row 20,
// above the arrival; a star first met on a later page moves the ETA there without
// leaving pieces of it behind.
TEST_F(WaypointList, PageModeLegendStaysAboveTheMenuRow) {
    voyage_of(20);
    voyage.arr_name = "PORT OF SPAIN TRINIDAD";
    voyage.arr_local_text = "02 1300 LT";
    // Waypoint 18 lies beyond the first page of 0 to 15, so its star is not yet on view. The first
    // drawing must leave out the star note and can give row 22 to the local ETA.
    wp[18].fixed_time = wp[18].eta;
    show_waypoint_list();
    // The ETA text has 37 characters and ends in column 79 after 42 blanks. The star note begins
    // in column 45, so the two would overlap if both stayed on this row.
    EXPECT_EQ(trimmed_row(22), std::string(42, ' ') + "ETA PORT OF SPAIN TRINIDAD 02 1300 LT");
    EXPECT_EQ(row(23), rule);
    EXPECT_TRUE(row_is_blank(24));
    // The page of 5 to 20 brings waypoint 18 into view on row 16. From here row 22 belongs to the
    // star note and the local ETA has to give way.
    list_window().list_top = 5;
    list_window().list_bottom = 20;
    redraw_list_page();
    expect_screen(R"(
                 WAYPOINTS: HALIFAX TO PORT OF SPAIN TRINIDAD           Month=12
WAYPT.    LAT.       LONG.      CRS    TR    SPD       DIST    TOTAL       ETA
  5     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    300.0  02 09:00Z
  6     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    360.0  02 14:00Z
  7     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    420.0  02 19:00Z
  8     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    480.0  03 00:00Z
  9     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    540.0  03 05:00Z
 10     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    600.0  03 10:00Z
 11     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    660.0  03 15:00Z
 12     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    720.0  03 20:00Z
 13     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    780.0  04 01:00Z
 14     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    840.0  04 06:00Z
 15     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    900.0  04 11:00Z
 16     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0    960.0  04 16:00Z
 17     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   1020.0  04 21:00Z
 18     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   1080.0 *05 02:00Z
 19     20-00.0 N   65-00.0 W  090.0   RL    12.0       60.0   1140.0  05 07:00Z
 20     20-00.0 N   65-00.0 W                                  1200.0  05 12:00Z

                                          ETA PORT OF SPAIN TRINIDAD 02 1300 LT
 20     20-00.0 N   65-00.0 W                                  1200.0  05 12:00Z
                                            <*> ACTUAL or REQUIRED arrival time.
================================================================================


)");
    // The redraw does not touch the menu row, which is still as blank as after the first drawing.
    EXPECT_TRUE(row_is_blank(24));
}

// A 16-leg voyage with a starred time and no position report: rows 19 to 24 as a
// whole, the separator and the menu row intact.
TEST_F(WaypointList, PageModeRowsBelowThePageWithAStarredTime) {
    voyage_of(16);
    voyage.arr_name = "RECIFE";
    voyage.arr_local_text = "05 1343 LT";
    // Waypoint 5 is on the first page, so the star note is needed at once and the local ETA goes
    // straight to row 20.
    wp[5].fixed_time = wp[5].eta;
    // With an empty script the list draws itself and then runs out of keys at its first wait. The
    // result of run is ignored, since only the screen left behind matters. Going through list_view
    // brings in the menu row, which show_waypoint_list alone leaves blank.
    keys.type("");
    run([] { list_view(); });
    // Each entry is a full row of 80 columns, padded with blanks, so stray characters at either
    // end are caught. The menu offers number 17 because the last waypoint is 16.
    const std::string rows_19_to_24[] = {
        std::string(80, ' '),
        std::string(58, ' ') + "ETA RECIFE 05 1343 LT" + " ",
        " 16     20-00.0 N   65-00.0 W                                   960.0  04 16:00Z",
        std::string(44, ' ') + "<*> ACTUAL or REQUIRED arrival time.",
        rule,
        " Edit Delete Insert WP-Arrival time  MENU  Create # 17" + std::string(26, ' '),
    };
    for (int r = 19; r <= 24; ++r) EXPECT_EQ(row(r), rows_19_to_24[r - 19]) << r;
}

TEST_F(WaypointList, SlowDownLayoutShowsRpmAndSpeedSteps) {
    voyage_of(6);
    // A first slow-down point switches the whole list to the SPD/RPM header and moves the speed
    // column two places to the left, also for the legs before that point.
    plan_state().slowdown_first = 3;
    for (int k = 3; k < 6; ++k) {
        // The speed goes from 12 to 11 at waypoint 3 and from 11 to 10 at waypoint 4, then stays
        // at 10. That gives two steps and one leg without a mark. Number and text are changed
        // together so that they agree.
        wp[k].speed = k == 3 ? 11 : 10;
        wp[k].speed_text = k == 3 ? "11.0/80" : "10.0/73";
    }
    show_waypoint_list();
    // Column 60 lies far to the right of the marker, so this shows that the step's colour covers
    // the row and not just the [S]. The legend below uses the same colour.
    EXPECT_EQ(cell(6, 60).bg, 5);
    EXPECT_EQ(cell(12, 24).bg, 5);
    // Steps [S] where the speed changes: none on row 8 (the speed of the leg
    // before) nor on the arrival (row 9).
    expect_screen(R"(
                        WAYPOINTS: HALIFAX TO BERMUDA                   Month=12
WAYPT.    LAT.       LONG.      CRS    TR   SPD/RPM    DIST    TOTAL       ETA
  0 Dep 20-00.0 N   65-00.0 W  090.0   RL  12.0         60.0           01 08:00Z
  1     20-00.0 N   65-00.0 W  090.0   RL  12.0         60.0     60.0  01 13:00Z
  2     20-00.0 N   65-00.0 W  090.0   RL  12.0         60.0    120.0  01 18:00Z
  3 [S] 20-00.0 N   65-00.0 W  090.0   RL  11.0/80      60.0    180.0  01 23:00Z
  4 [S] 20-00.0 N   65-00.0 W  090.0   RL  10.0/73      60.0    240.0  02 04:00Z
  5     20-00.0 N   65-00.0 W  090.0   RL  10.0/73      60.0    300.0  02 09:00Z
  6     20-00.0 N   65-00.0 W                                   360.0  02 14:00Z

================================================================================
                       [S] ENGINE SLOW DOWN













)");
}

TEST_F(WaypointList, CoastalLegShowsVar) {
    voyage_of(2);
    // The track type is kept at the waypoint where the leg starts, so row 4 shows it. A coastal
    // leg has no single course, and VAR takes the place of the "090.0" that is still stored.
    wp[1].track_type = TrackType::coastal;
    show_waypoint_list();
    EXPECT_EQ(text_at(4, 32, 11), " VAR    CO ");
}

TEST_F(WaypointList, TitleStartsHalfToEven) {
    // The column is 40 less half the length, rounded to the even number on a tie and held at 1 or
    // more. A length of 13 gives 33.5 and so 34, 15 gives 32.5 and so 32, while 79 gives 0.5,
    // which rounds to 0 and is raised to 1.
    EXPECT_EQ(title_column(13), 34); // 33.5
    EXPECT_EQ(title_column(15), 32); // 32.5
    EXPECT_EQ(title_column(28), 26);
    EXPECT_EQ(title_column(78), 1);
    EXPECT_EQ(title_column(79), 1);
    EXPECT_EQ(title_column(120), 1);

    struct Case {
        const char *dep, *arr, *title;
        int col;
    };
    // Without an arrival name the title drops " TO " and its closing blank. Without a departure
    // name it drops both names, even though NASSAU is given. The lengths are 28, 13 and 12, hence
    // columns 26, 34 and 34.
    const Case cases[] = {{"MIAMI", "NASSAU", " WAYPOINTS: MIAMI TO NASSAU ", 26},
                          {"A", "", " WAYPOINTS: A", 34},
                          {"", "NASSAU", " WAYPOINTS: ", 34}};
    for (const Case &c : cases) {
        voyage_of(1);
        voyage.dep_name = c.dep;
        voyage.arr_name = c.arr;
        show_waypoint_list();
        EXPECT_EQ(list_title(), c.title);
        EXPECT_EQ(text_at(1, c.col, static_cast<int>(list_title().size())), c.title) << c.title;
        EXPECT_EQ(cell(1, c.col).bg, 4);
        // The cases share one screen. The first title covers columns 26 to 53 in red, so for the
        // later ones, starting at 34, a blue column 33 also shows that the longer title was
        // cleared away.
        EXPECT_EQ(cell(1, c.col - 1).bg, 1);
        EXPECT_EQ(text_at(1, 73, 8), "Month=12");
    }
}

TEST_F(WaypointList, OverlongTitleStartsAtColumnOneAndStaysOnRowOne) {
    voyage_of(1);
    // The month is emptied because it would otherwise be written at column 73, over the end of the
    // title, and the whole-row comparison below would fail.
    voyage.dep_month = "";
    voyage.dep_name = std::string(40, 'D');
    voyage.arr_name = std::string(40, 'A');
    show_waypoint_list();
    // The full title has 12 + 40 + 4 + 40 = 96 characters. The 16 that do not fit must be cut, or
    // they would run into the header on row 2.
    EXPECT_EQ(row(1), (" WAYPOINTS: " + voyage.dep_name + " TO " + voyage.arr_name).substr(0, 80));
    EXPECT_EQ(text_at(2, 1, 6), "WAYPT.");
}

// A small voyage on paper: labels and a missing label, the arrival's fixed time
// starred, the local ETA and the star note, two chart notes.
TEST_F(WaypointList, PrintedListLineByLine) {
    voyage_of(2);
    voyage.dep_name = "MIAMI";
    voyage.arr_name = "CHARLESTON";
    voyage.arr_local_text = "01 1300 LT";
    wp[0].label = "MIAMI SEA BUOY";
    wp[2].label = "CHARLESTON PILOT";
    // Waypoint 1 is left without a label on purpose: paper gives it a line to write on, while the
    // arrival gets a star from this fixed time.
    wp[2].fixed_time = wp[2].eta;
    // The empty middle note must leave no blank line between the other two.
    chart_notes = {"11013 11460", "", "NOTE 3"};
    print_waypoint_list();
    ASSERT_EQ(keys.printed.size(), 1u);
    // Every waypoint takes three lines: its data, its label or a rule to write on, and an empty
    // one. TO GO is the total less the distance gone: 120, 60 and 0 miles. The ETA text of 25
    // characters leaves room for the star note at column 39 of the same line.
    const std::vector<std::string> expected = {
        "",
        "",
        "",
        "WAYPOINTS: MIAMI TO CHARLESTON",
        "",
        "WPT.   LAT.      LONG.     CRS      SPD          DIST     GONE   TO GO    ETA",
        rule,
        " 0  20-00.0 N  65-00.0 W RL 090.0  12.0          60.0     -0-    120.0 01 08:00Z",
        "     MIAMI SEA BUOY",
        "",
        " 1  20-00.0 N  65-00.0 W RL 090.0  12.0          60.0     60.0    60.0 01 13:00Z",
        " " + std::string(56, '_'),
        "",
        " 2  20-00.0 N  65-00.0 W                                 120.0     0.0*01 18:00Z",
        "     CHARLESTON PILOT",
        "",
        rule,
        "ETA CHARLESTON 01 1300 LT             <*> ACTUAL or REQUIRED arrival time.",
        "11013 11460",
        "NOTE 3",
        "\f"};
    EXPECT_EQ(printed_lines(), expected);
    // The splitting removes the line ends, so the closing form feed and its CR LF are checked on
    // the raw text.
    EXPECT_EQ(keys.printed[0].substr(keys.printed[0].size() - 3), "\f\r\n");
}

// A voyage of a month or more at its speeds has ETAs that the month's one wrap
// cannot tell apart (or past day 31): they are shown as computed, and the list
// says why under them, on the screen and on paper.
TEST_F(WaypointList, VoyageLongerThanTheMonthWrapSaysSo) {
    const std::string note = "Voyage longer than one month's wrap: ETAs shown as computed";
    voyage_of(2);
    // This voyage takes 10 hours, far below the 744 of the month, so row 25 must be empty before
    // the long leg is put in.
    voyage_month().month_hours = 744;
    show_waypoint_list();
    EXPECT_TRUE(row_is_blank(25));

    wp[2].leg_dist = 9000; // 750 hours at 12 knots
    // The ETA is entered by hand and not derived from the 750 hours. Day 34 exists in no month, so
    // its appearance proves that the list prints the stored text without wrapping it.
    wp[2].eta = "341200";
    show_waypoint_list();
    EXPECT_EQ(text_at(5, 72, 9), "34 12:00Z");
    EXPECT_EQ(trimmed_row(25), note);
    EXPECT_EQ(cell(25, 1).bg, 4);
    print_waypoint_list();
    const std::vector<std::string> lines = printed_lines();
    EXPECT_EQ(lines.at(13).substr(71), "34 12:00Z");
    EXPECT_EQ(lines.at(17), note);
    EXPECT_EQ(lines.at(18), "\f");
}

// Unlike the screen, paper stars a position report's fixed time; a coastal leg
// shows VAR, the header "/RPM"; chart notes need the first note.
TEST_F(WaypointList, PrintedReportsCoastalAndSlowDown) {
    voyage_of(3);
    voyage.pr_index = 1;
    wp[1].fixed_time = wp[1].eta;
    wp[1].track_type = TrackType::coastal;
    plan_state().slowdown_first = 2;
    wp[2].speed_text = "10.0/73";
    voyage.arr_name = "PORT OF SAINT JOHN NEW BRUNSWICK"; // the ETA reaches past column 38
    voyage.arr_local_text = "01 2300 LT";
    // The second note is filled but the first is empty, so no notes are printed at all. The count
    // of 23 lines below depends on it.
    chart_notes = {"", "SECOND NOTE", ""};
    print_waypoint_list();
    std::vector<std::string> lines = printed_lines();
    EXPECT_EQ(lines[3], "WAYPOINTS: HALIFAX TO PORT OF SAINT JOHN NEW BRUNSWICK");
    EXPECT_EQ(lines[5],
              "WPT.   LAT.      LONG.     CRS      SPD/RPM      DIST     GONE   TO GO    ETA");
    EXPECT_EQ(lines[10], " 1  20-00.0 N  65-00.0 W CO  VAR   12.0          60.0     60.0   120.0"
                         "*01 13:00Z");
    EXPECT_EQ(lines[13].substr(35, 7), "10.0/73");
    // The arrival is unstarred here because the first slow-down point, waypoint 2, has no fixed
    // time. ArrivalStarredOnPaperWhenTheSlowDownTimeIsFixed covers the opposite case.
    EXPECT_EQ(lines[16].substr(70), " 01 23:00Z");
    // Seven lines of heading, four waypoints of three lines, the separator, the ETA, the star note
    // and the form feed make 23. The ETA text has 47 characters, too long to share a line with a
    // note that starts after 38 columns.
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[20], "ETA PORT OF SAINT JOHN NEW BRUNSWICK 01 2300 LT");
    EXPECT_EQ(lines[21], std::string(38, ' ') + "<*> ACTUAL or REQUIRED arrival time.");
    EXPECT_EQ(lines[22], "\f");
}

TEST_F(WaypointList, ArrivalStarredOnPaperWhenTheSlowDownTimeIsFixed) {
    voyage_of(3);
    plan_state().slowdown_first = 2;
    // Planning puts the fixed time on the first slow-down point instead of the arrival. The
    // printed arrival must look there for its star, as its own fixed time is not set.
    wp[2].fixed_time = wp[2].eta;
    print_waypoint_list();
    std::vector<std::string> lines = printed_lines();
    EXPECT_EQ(lines[16].substr(70), "*01 23:00Z");
    // With no local ETA to print, the note still keeps its place after 38 blanks.
    EXPECT_EQ(lines[20], std::string(38, ' ') + "<*> ACTUAL or REQUIRED arrival time.");
}

TEST_F(WaypointList, FailingPrinterReportsAndLeavesTheList) {
    voyage_of(2);
    show_waypoint_list();
    // Kept from before the attempt, to compare with the same row once the failure has been
    // reported.
    std::string list_row = row(3);
    keys.fail_print = true;
    print_waypoint_list();
    EXPECT_TRUE(keys.printed.empty());
    EXPECT_EQ(keys.tones, 51);
    // Row 24 must be empty again when printing returns, and the list above it unchanged, so that
    // the user can carry on from the same page.
    EXPECT_EQ(trimmed_row(24), "");
    EXPECT_EQ(row(3), list_row);
}

} // namespace
