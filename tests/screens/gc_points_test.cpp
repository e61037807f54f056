// The great-circle points screen, typed the way the officer types: from the main
// menu and the waypoint file menu, with typed ends or a listed leg, on the screen,
// on paper and as a new waypoint list.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/file_menu.h"
#include "menus/startup.h"
#include "sailing/dr_position.h"
#include "sailing/sailing.h"
#include "sailing/text_forms.h"
#include "screens/gc_points.h"
#include "screens/voyage_compute.h"

#include <array>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

const std::string typed_track = "30-00.0 N{CR}010-30.0 W{CR}40-00.0 N{CR}030-00.0 W{CR}";

// n polls that find no key (the list polls once after every point).
std::string no_keys(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "{+0s}";
    return s;
}

// Bishop Rock to New York: GC 1898 miles, GC 1070 miles, RL, GC 23 miles; 18.5
// knots from day 22 12:00.
void atlantic_voyage() {
    test::VoyageBuilder()
        .names("BISHOP ROCK", "NEW YORK")
        .departs("221200", "12")
        .speed(18.5f)
        .track("GC")
        .at(49.5, -6)
        .at(41, -50)
        .track("RL")
        .at(40.5, -60)
        .track("GC")
        .at(40.5, -73.5)
        .at(40.6, -74, "AMBROSE")
        .put();
    chart_notes = {"BA 4011", "BA 2670", ""};
    compute_voyage();
}

class GcPoints : public test::ProgramTest {
  protected:
    // Runs the screen; its answer, or nullopt when the script ran out first.
    std::optional<bool> points(const std::string &script) {
        keys.type(script);
        std::optional<bool> created;
        run([&] { created = gc_points(); });
        return created;
    }
    void start_program(const std::string &script) {
        use_sample_setup();
        keys.type(script);
        run([] { voyalog_run(); });
    }
};

TEST_F(GcPoints, MainMenuTypedPositionsListedAndPrinted) {
    start_program("G" + typed_track + "5{CR}NY" + no_keys(4));
    ASSERT_EQ(keys.printed.size(), 1u);
    EXPECT_EQ(keys.printed[0],
              "\r\n\r\n\r\n\r\n\r\n"
              "Points on GC track 30-00.0 N 010-30.0 W  to  40-00.0 N 030-00.0 W\r\n"
              "GC Vertex:  46-32.4 N   67-19.9 W\r\n"
              "\r\n"
              "32-49.0 N  15-00.0 W\r\n"
              "35-34.4 N  20-00.0 W\r\n"
              "37-57.5 N  25-00.0 W\r\n"
              "40-00.0 N  30-00.0 W\r\n"
              "\f\r\n");
    // The vertex is the present position now.
    EXPECT_EQ(present_position().lat_text, "46-32.4 N");
    EXPECT_EQ(present_position().lon_text, " 67-19.9 W");
    EXPECT_EQ(voyage.wp_count, 0);
}

TEST_F(GcPoints, MainMenuAgainAfterTheList) {
    start_program("G" + typed_track + "5{CR}NN" + no_keys(4) + "x");
    EXPECT_EQ(text_at(16, 20, 41), "    G - Great Circle points              ");
    EXPECT_TRUE(keys.printed.empty());
}

TEST_F(GcPoints, MainMenuCreatesAWaypointListAndShowsIt) {
    working_file = "ROUTE1";
    start_program("G" + typed_track + "5{CR}YR" + no_keys(4) + "x");
    // The last point is on the end's meridian: no end waypoint after it.
    EXPECT_EQ(voyage.wp_count, 4);
    EXPECT_EQ(working_file, "");
    EXPECT_EQ(voyage.dep_name, "G.C. 30-00.0 N 010-30.0 W");
    EXPECT_EQ(voyage.arr_name, "40-00.0 N 030-00.0 W");
    EXPECT_EQ(chart_notes[0], "GC Vertex:  46-32.4 N   67-19.9 W");
    EXPECT_EQ(wp[1].lat_compact, "3249N");
    EXPECT_EQ(wp[1].lon_compact, "01500W");
    EXPECT_EQ(voyage.arr_zone, "+2");
    EXPECT_TRUE(keys.printed.empty());
}

TEST_F(GcPoints, TableOfLongGreatCircleLegs) {
    atlantic_voyage();
    EXPECT_EQ(points(""), std::nullopt);
    // The whole screen: tests/screens/gc_points_table_of_long_legs.screen
    EXPECT_EQ(cell(1, 27).fg, 14);
    EXPECT_EQ(cell(1, 52).bg, 4);
    EXPECT_EQ(cell(3, 1).bg, 1);
    // A key that chooses no row shows the table again; E leaves.
    EXPECT_EQ(points("3XE"), false);
    EXPECT_EQ(trimmed_row(6), "                     E - Exit");
}

TEST_F(GcPoints, ListedLegCarriesItsSpeedAndTimeIntoTheNewList) {
    atlantic_voyage();
    EXPECT_EQ(points("1"
                     "10{CR}YG" +
                     no_keys(5) + "x"),
              true);
    // The whole screen: tests/screens/gc_points_listed_leg_into_new_list.screen
    EXPECT_EQ(voyage.wp_count, 5);
    EXPECT_EQ(wp[0].speed, 18.5f);
    EXPECT_EQ(wp[0].fixed_time, "221200");
    EXPECT_EQ(wp[1].speed, 0);
    for (int k = 0; k <= 5; ++k) EXPECT_EQ(wp[k].track_type, TrackType::great_circle) << k;
    // Nothing of the old voyage is left in the new list or after it.
    EXPECT_EQ(wp[4].label, "");
    EXPECT_EQ(wp[6].lat_text, "");
    // Nor in its chart notes: the vertex line alone.
    EXPECT_EQ(chart_notes,
              (std::array<std::string, 3>{"GC Vertex:  49-30.9 N    7-54.3 W", "", ""}));
}

// A listed leg whose start the ship reaches after the month's end: the new list
// departs in the month after the voyage month, and says so.
TEST_F(GcPoints, ListedLegInTheNextMonthMovesTheVoyageMonth) {
    for (const char *month : {"12", "1"}) {
        test::VoyageBuilder()
            .names("BISHOP ROCK", "NEW YORK")
            .departs("311800", month)
            .speed(18.5f)
            .track("RL")
            .at(49.5, -6)
            .track("GC")
            .at(49.5, -15)
            .at(41, -50)
            .put();
        compute_voyage();
        ASSERT_EQ(wp[1].eta.substr(0, 2), "01");
        EXPECT_EQ(points("1"
                         "10{CR}YG" +
                         no_keys(5) + "x"),
                  true);
        EXPECT_EQ(wp[0].fixed_time.substr(0, 2), "01");
        EXPECT_EQ(voyage.dep_month, std::string(month) == "12" ? "1" : "2") << month;
    }
}

TEST_F(GcPoints, EndOffTheLastMeridianIsAppended) {
    atlantic_voyage();
    const std::string eta = wp[1].eta;
    ASSERT_FALSE(eta.empty());
    // Interval 7 from 050 W: 056 W is the only meridian; the end at 060 W follows it.
    EXPECT_EQ(points("2"
                     "7{CR}YR" +
                     no_keys(1) + "x"),
              true);
    EXPECT_EQ(trimmed_row(10), "40-48.3 N   56-00.0 W");
    EXPECT_EQ(voyage.wp_count, 2);
    EXPECT_EQ(wp[2].lat_text, "40-30.0 N");
    EXPECT_EQ(wp[2].lon_text, " 60-00.0 W");
    EXPECT_EQ(wp[2].lon_compact, "06000W");
    EXPECT_EQ(wp[2].track_type, TrackType::rhumb_line);
    EXPECT_EQ(voyage.arr_zone, "+4");
    EXPECT_EQ(wp[0].fixed_time, eta); // the ETA at the leg's start
}

TEST_F(GcPoints, WaypointFileMenuG) {
    atlantic_voyage();
    working_file = "ROUTE1";
    keys.type("GE");
    run([] { waypoint_file_menu(); });
    EXPECT_EQ(text_at(8, 3, 15), "G - G.C. Points");
    EXPECT_EQ(voyage.wp_count, 4);
    keys.type("G2"
              "5{CR}YR" +
              no_keys(2) + "x");
    run([] { waypoint_file_menu(); });
    EXPECT_EQ(text_at(1, 10, 60), "WAYPOINTS: G.C. 41-00.0 N  50-00.0 W TO 40-30.0 N  60-00.0 W");
    EXPECT_EQ(trimmed_row(24), " Edit Delete Insert WP-Arrival time  MENU  Create # 3");
}

TEST_F(GcPoints, IntervalAnswers) {
    const std::string track = "10N{CR}10W{CR}12N{CR}45W{CR}";
    EXPECT_EQ(points(track + "0.4{CR}"), std::nullopt);
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(trimmed_row(11), "   Enter DLO interval (1\xF8-10\xF8) ?");
    EXPECT_EQ(cursor_row(), 11);
    EXPECT_EQ(cursor_col(), 34);
    EXPECT_EQ(points(track + "0.4{CR}9.6{CR}NN" + no_keys(4)), std::nullopt);
}

TEST_F(GcPoints, TooManyWaypointsAsksTheIntervalAgainAndKeepsTheVoyage) {
    atlantic_voyage();
    working_file = "ROUTE1";
    const std::string track = "P10N{CR}10W{CR}20N{CR}80W{CR}";
    EXPECT_EQ(points(track + "1{CR}Y"), std::nullopt);
    // The whole screen: tests/screens/gc_points_too_many_waypoints.screen
    EXPECT_EQ(keys.beeps, 1);
    // The voyage is as it was until a list is really made.
    EXPECT_EQ(working_file, "ROUTE1");
    EXPECT_EQ(voyage.wp_count, 4);
    EXPECT_EQ(wp[0].fixed_time, "221200");
    EXPECT_EQ(wp[1].speed, 18.5f);
    EXPECT_EQ(points(track +
                     "1{CR}Y"
                     "2{CR}YR" +
                     no_keys(35) + "x"),
              true);
    EXPECT_EQ(voyage.wp_count, 35);
    EXPECT_EQ(wp[35].lon_text, " 80-00.0 W");
    EXPECT_EQ(wp[35].lat_text, "20-00.0 N");
}

TEST_F(GcPoints, FiftyNinePointsAndTheEndFillTheList) {
    EXPECT_EQ(points("10N{CR}10-30W{CR}20N{CR}69-30W{CR}1{CR}YG" + no_keys(59) + "x"), true);
    EXPECT_EQ(voyage.wp_count, 60);
    EXPECT_EQ(wp[59].lon_text, " 69-00.0 W");
    EXPECT_EQ(wp[60].lon_text, " 69-30.0 W");
}

TEST_F(GcPoints, TracksWithoutPointsStartTheScreenAgain) {
    const std::pair<const char *, const char *> cases[] = {
        {"0N{CR}10W{CR}0N{CR}30E{CR}", "All latitudes = 00-00.0 N"},
        {"0S{CR}10W{CR}0N{CR}30E{CR}", "All latitudes = 00-00.0 S"},
        {"10N{CR}20W{CR}50N{CR}20W{CR}", "DLo = 0"},
        {"10N{CR}180E{CR}50S{CR}180W{CR}", "DLo = 0"},
        {"90N{CR}0E{CR}50N{CR}40W{CR}", "Track along a meridian"},
        {"60N{CR}10W{CR}70N{CR}170E{CR}", "Track along a meridian"},
    };
    for (const auto &[ends, reason] : cases) {
        keys.beeps = 0;
        EXPECT_EQ(points(ends), std::nullopt);
        EXPECT_EQ(trimmed_row(11), reason);
        EXPECT_EQ(trimmed_row(25), "                               Strike any key !");
        EXPECT_EQ(keys.beeps, 1);
        EXPECT_EQ(points(std::string(ends) + "x"), std::nullopt);
        EXPECT_EQ(trimmed_row(3), "GC DEPARTURE:") << reason;
        EXPECT_EQ(trimmed_row(7), "") << reason;
        EXPECT_EQ(trimmed_row(25), "") << reason;
    }
}

TEST_F(GcPoints, InsufficientDlo) {
    const std::string track = "30N{CR}10-18E{CR}31N{CR}10-48E{CR}";
    // A larger interval than the track is long: the interval is asked again.
    EXPECT_EQ(points(track + "5{CR}"), std::nullopt);
    EXPECT_EQ(trimmed_row(11), "   Enter DLO interval (1\xF8-10\xF8) ?");
    EXPECT_EQ(trimmed_row(12), "Insufficient DLo");
    // Interval 1 and still no whole degree on the track: the screen starts again.
    EXPECT_EQ(points(track + "5{CR}1{CR}"), std::nullopt);
    EXPECT_EQ(trimmed_row(12), "Insufficient DLo");
    EXPECT_EQ(trimmed_row(25), "                               Strike any key !");
    EXPECT_EQ(points(track + "5{CR}1{CR}x{CR}"), false);
    EXPECT_EQ(trimmed_row(3), "GC DEPARTURE:");
}

TEST_F(GcPoints, LongListPausesAndEscapeLeaves) {
    const std::string track = "10N{CR}10W{CR}20N{CR}50W{CR}1{CR}NY";
    // Space pauses until the next key; Escape then leaves at once.
    EXPECT_EQ(points(track + no_keys(3) + " k" + no_keys(1) + "{ESC}"), false);
    EXPECT_TRUE(keys.script_done());
    // The whole screen: tests/screens/gc_points_long_list_pauses.screen
    ASSERT_EQ(keys.printed.size(), 1u);
    const std::string &job = keys.printed[0];
    // Sent with the six points listed and a form feed.
    EXPECT_TRUE(job.ends_with("N  16-00.0 W\r\n\f\r\n"));
    int lines = 0;
    for (std::size_t at = 0; (at = job.find("\r\n1", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, 6);
    EXPECT_EQ(points(track + no_keys(1) + " {ESC}"), false);
    EXPECT_TRUE(keys.script_done());
    EXPECT_EQ(keys.printed.size(), 2u);
}

TEST_F(GcPoints, EscapeKeepsTheCreatedPointsSoFar) {
    EXPECT_EQ(points("10N{CR}10W{CR}20N{CR}50W{CR}1{CR}YR" + no_keys(2) + "{ESC}"), true);
    EXPECT_EQ(voyage.wp_count, 3);
    EXPECT_EQ(wp[3].lon_text, " 13-00.0 W");
}

// A start on a meridian of the interval is itself the first point of the list on
// the screen, but the created list does not repeat it (no leg of 0 miles at
// 000.0 out of the departure point).
TEST_F(GcPoints, StartOnAnIntervalMeridianIsNotRepeatedInTheList) {
    const struct {
        const char *ends;
        int points;
        const char *second_lon;
    } cases[] = {
        {"30N{CR}20W{CR}40N{CR}10W{CR}", 3, " 15-00.0 W"},
        {"10N{CR}0E{CR}20N{CR}10W{CR}", 3, "  5-00.0 W"},
        {"10S{CR}180W{CR}20S{CR}175W{CR}", 2, "175-00.0 W"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(points(std::string(c.ends) + "5{CR}YR" + no_keys(c.points) + "x"), true);
        EXPECT_EQ(text_at(19, 1, 9), wp[0].lat_text) << c.ends; // the first point on the screen
        EXPECT_EQ(voyage.wp_count, c.points - 1) << c.ends;
        EXPECT_EQ(wp[1].lon_text, c.second_lon) << c.ends;
        compute_voyage();
        EXPECT_GT(wp[1].leg_dist, 100) << c.ends;
    }
}

TEST_F(GcPoints, StartOnTheEquatorKeepsTheOrderOfTravel) {
    EXPECT_EQ(points("0N{CR}10W{CR}10N{CR}30W{CR}5{CR}YR" + no_keys(4) + "x"), true);
    EXPECT_EQ(trimmed_row(16), "Points on GC track  0-00.0 N  10-00.0 W  to  10-00.0 N  30-00.0 W");
    EXPECT_EQ(voyage.wp_count, 4);
    EXPECT_EQ(wp[0].lat_text, " 0-00.0 N");
    EXPECT_EQ(wp[0].lon_text, " 10-00.0 W");
    EXPECT_EQ(wp[1].lon_text, " 15-00.0 W");
    EXPECT_EQ(wp[4].lat_text, "10-00.0 N");
    EXPECT_EQ(voyage.dep_name, "G.C.  0-00.0 N  10-00.0 W");
}

TEST_F(GcPoints, PrinterFailureIsReported) {
    keys.fail_print = true;
    EXPECT_EQ(points(typed_track + "5{CR}NY" + no_keys(4)), std::nullopt);
    EXPECT_EQ(keys.tones, 51);
    EXPECT_EQ(trimmed_row(24), "");
    EXPECT_EQ(trimmed_row(25), "                               Strike any key !");
}

TEST_F(GcPoints, AbandonedArrivalAsksTheDepartureAgain) {
    EXPECT_EQ(points("30N{CR}10W{CR}{CR}"), std::nullopt);
    EXPECT_EQ(points("30N{CR}10W{CR}{CR}{CR}"), false);
}

TEST_F(GcPoints, CoursesQuestionTakesOnlyGOrR) {
    EXPECT_EQ(points(typed_track + "5{CR}YX{ESC}1g" + no_keys(4) + "x"), true);
    EXPECT_EQ(trimmed_row(14), "Courses between points (GC/RL) ? GC");
    EXPECT_EQ(wp[0].track_type, TrackType::great_circle);
}

// A track across the equator runs down to the southern vertex: it is shown, printed
// and stored as chart note 1 there; on paper a blank parts latitude and longitude
// (a three-digit longitude included).
TEST_F(GcPoints, VertexAcrossTheEquatorShownPrintedAndStored) {
    const std::string track = "05-00.0 N{CR}010-00.0 E{CR}40-00.0 S{CR}150-00.0 E{CR}10{CR}";
    EXPECT_EQ(points(track + "NY" + no_keys(14) + "x"), false);
    EXPECT_NE(screen_text().find("\nGC Vertex:  50-17.7 S  104-10.0 E\n"), std::string::npos);
    ASSERT_EQ(keys.printed.size(), 1u);
    EXPECT_EQ(keys.printed[0],
              "\r\n\r\n\r\n\r\n\r\n"
              "Points on GC track 05-00.0 N 010-00.0 E  to  40-00.0 S 150-00.0 E\r\n"
              "GC Vertex:  50-17.7 S  104-10.0 E\r\n"
              "\r\n"
              " 6-58.8 S  20-00.0 E\r\n"
              "18-11.4 S  30-00.0 E\r\n"
              "27-41.4 S  40-00.0 E\r\n"
              "35-11.2 S  50-00.0 E\r\n"
              "40-49.4 S  60-00.0 E\r\n"
              "44-53.9 S  70-00.0 E\r\n"
              "47-41.7 S  80-00.0 E\r\n"
              "49-25.4 S  90-00.0 E\r\n"
              "50-13.3 S 100-00.0 E\r\n"
              "50-09.0 S 110-00.0 E\r\n"
              "49-12.2 S 120-00.0 E\r\n"
              "47-18.4 S 130-00.0 E\r\n"
              "44-18.9 S 140-00.0 E\r\n"
              "40-00.0 S 150-00.0 E\r\n"
              "\f\r\n");
    EXPECT_EQ(points(track + "YR" + no_keys(14) + "x"), true);
    EXPECT_EQ(chart_notes[0], "GC Vertex:  50-17.7 S  104-10.0 E");
}

} // namespace
