// The AMVER sail plan, position report and deviation report, line for line from a
// voyage built in the store, typed for through the menu key's dialogue; and the
// condensing of short legs into coastal legs.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "data/voyage_store.h"
#include "reports/amver_messages.h"
#include "setup/setup_record.h"

#include "console/console.h"
#include "screens/voyage_compute.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// One waypoint as the leg computation leaves it: position (degrees, north and
// east positive), the track and AMVER speed of the leg after it, and its ETA.
struct Stop {
    double lat, lon;
    const char *track, *tenths, *eta;
};

// The voyage of the stops, waypoint 0 departing at its ETA.
void voyage_through(const std::vector<Stop> &stops) {
    test::VoyageBuilder route;
    route.names("PORT ALPHA", "PORT OMEGA");
    for (const Stop &stop : stops) route.track(stop.track).at(stop.lat, stop.lon);
    route.put();
    for (size_t k = 0; k < stops.size(); ++k) {
        wp[k].speed_tenths = stops[k].tenths;
        wp[k].eta = stops[k].eta;
    }
    wp[0].fixed_time = wp[0].eta;
}

// The worked example: three legs, first course 245, planned speed 14.7 knots.
void example_voyage() {
    voyage_through({{40.5, -74, "RL", "145", "051200"},
                    {41, -68, "GC", "150", "061830"},
                    {50, -30, "RL", "140", "110200"},
                    {51.5, 1.5, "", "", "150600"}});
    voyage.initial_course_text = "245";
    voyage.req_speed_tenths = "147";
}

// Four legs with a position report at waypoint 2 (time 071200, 4530N 05000W).
void reported_voyage() {
    voyage_through({{40.5, -74, "RL", "145", "051200"},
                    {41, -68, "GC", "150", "061830"},
                    {45.5, -50, "GC", "146", "071200"},
                    {50, -30, "RL", "140", "110200"},
                    {51.5, 1.5, "", "", "150600"}});
    voyage.pr_index = 2;
    wp[2].fixed_time = "071200";
    voyage.pr_course_text = "080";
    voyage.pr_speed_tenths = "146";
    voyage.req_speed_tenths = "152";
}

std::string file_text(const Lines &lines) {
    std::string text;
    for (const std::string &line : lines) text += line + "\r\n";
    return text;
}

class AmverMessages : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_sample_setup();
        setup.amver_a_line = "A/EXAMPLE SHIP/ZZZZ9//";
        setup.amver_m_line = "M/STATION ONE//";
        std::filesystem::create_directories("C/MAIL");
    }
    bool message(const std::string &key, const std::string &script) {
        keys.type(script);
        return run([&key] { amver_message(key); });
    }
};

const Lines sail_plan = {"AMVER/SP//",
                         "A/EXAMPLE SHIP/ZZZZ9//",
                         "B/051200Z//",
                         "E/245//",
                         "F/147//",
                         "G/PORT ALPHA/4030N/07400W//",
                         "I/PORT OMEGA/5130N/00130E/150600Z//",
                         "L/RL/145/4100N/06800W/061830Z//",
                         "L/GC/150/5000N/03000W/110200Z//",
                         "L/RL/140//",
                         "M/STATION ONE//",
                         "X/ICE CLASS 1A//"};

TEST_F(AmverMessages, SailPlanOfTheWorkedExampleSavedAndShown) {
    example_voyage();
    EXPECT_TRUE(message("M", "ice class 1a{CR}s{CR}plan{CR}x"));
    EXPECT_EQ(read("C/MAIL/PLAN.DAT"), file_text(sail_plan));
    // The whole screen: tests/screens/amver_sail_plan_saved.screen
}

TEST_F(AmverMessages, PositionReportOfTheWorkedExample) {
    reported_voyage();
    EXPECT_EQ(position_report_lines(),
              (Lines{"AMVER/PR//", "A/EXAMPLE SHIP/ZZZZ9//", "B/071200Z//", "C/4530N/05000W//",
                     "E/080//", "F/146//", "M/STATION ONE//"}));
}

// A voyage file whose course was rounded up to "360" when it was saved (an earlier
// release's file, loaded with its texts as they are) sends the course as 000.
TEST_F(AmverMessages, CourseOf360ReadFromAFileIsSentAs000) {
    example_voyage();
    voyage.initial_course_text = "360";
    EXPECT_EQ(departure_message_lines()[3], "E/000//");
    reported_voyage();
    voyage.pr_course_text = "360";
    EXPECT_EQ(position_report_lines()[4], "E/000//");
}

TEST_F(AmverMessages, DeviationFromTheReportedPositionWithTheRouteStillToGo) {
    reported_voyage();
    EXPECT_TRUE(message("V", "ice{CR}s{CR}dev{CR}x"));
    EXPECT_EQ(trimmed_row(1), "REASON FOR DEVIATION (AMVER `X' line): ice");
    EXPECT_EQ(read("C/MAIL/DEV.DAT"),
              file_text({"AMVER/DR//", "A/EXAMPLE SHIP/ZZZZ9//", "B/071200Z//", "C/4530N/05000W//",
                         "E/080//", "F/152//", "G/PORT ALPHA/4030N/07400W//",
                         "I/PORT OMEGA/5130N/00130E/150600Z//", "L/GC/146/5000N/03000W/110200Z//",
                         "L/RL/140//", "M/STATION ONE//", "X/ICE//"}));
}

// "/" separates the fields of an AMVER line: in the remarks it is refused as a comma
// is, and a name holding one is sent with "-", so the centre reads every field.
TEST_F(AmverMessages, SlashesNeverSplitAField) {
    reported_voyage();
    voyage.dep_name = "ROTTERDAM/EUROPOORT";
    voyage.arr_name = "ST JOHN'S/NF";
    EXPECT_TRUE(message("V", "ice/fog, 1/2{CR}s{CR}dev{CR}x"));
    EXPECT_EQ(keys.beeps, 3);
    EXPECT_EQ(trimmed_row(1), "REASON FOR DEVIATION (AMVER `X' line): icefog 12");
    const Lines lines = deviation_message_lines();
    EXPECT_EQ(lines[6], "G/ROTTERDAM-EUROPOORT/4030N/07400W//");
    EXPECT_EQ(lines[7], "I/ST JOHN'S-NF/5130N/00130E/150600Z//");
    EXPECT_EQ(lines.back(), "X/ICEFOG 12//");
    EXPECT_EQ(read("C/MAIL/DEV.DAT"), file_text(lines));
    EXPECT_EQ(voyage.dep_name, "ROTTERDAM/EUROPOORT"); // the voyage keeps its names
}

// The remarks field ends at column 79: every key beyond it beeps and is not taken,
// so the officer hears that the remark is cut.
TEST_F(AmverMessages, RemarkReachingTheEndOfItsFieldBeeps) {
    example_voyage();
    EXPECT_TRUE(message("M", std::string(60, 'r') + "{CR}s{CR}plan{CR}x"));
    EXPECT_EQ(keys.beeps, 7);
    EXPECT_EQ(amver_answers().amver_remarks, std::string(53, 'R'));
    EXPECT_EQ(trimmed_row(1), "REMARKS (AMVER `X' line): " + std::string(53, 'r'));
}

TEST_F(AmverMessages, MenuKeyMWithAReportGivesThePositionReport) {
    reported_voyage();
    EXPECT_TRUE(message("M", "{CR}s{CR}pr{CR}x"));
    EXPECT_EQ(trimmed_row(1), "REMARKS (AMVER `X' line):");
    EXPECT_EQ(read("C/MAIL/PR.DAT"), file_text(position_report_lines()));
    EXPECT_EQ(position_report_lines().back(), "M/STATION ONE//"); // no remarks, no X line
}

TEST_F(AmverMessages, RouteOfShortVoyagesAndMissingFigures) {
    voyage_through({{40.5, -74, "RL", "145", "051200"}, {51.5, 1.5, "", "", "061200"}});
    Lines one_leg = departure_message_lines();
    EXPECT_EQ(one_leg.at(6), "I/PORT OMEGA/5130N/00130E/061200Z//");
    EXPECT_EQ(one_leg.at(7), "M/STATION ONE//"); // no route line at all

    voyage_through({{40.5, -74, "RL", "145", "051200"},
                    {41, -68, "GC", "000", ""},
                    {51.5, 1.5, "", "", "150600"}});
    Lines two_legs = departure_message_lines();
    EXPECT_EQ(Lines(two_legs.begin() + 7, two_legs.end()),
              (Lines{"L/RL/145/4100N/06800W/Z//", "L/GC/000//", "M/STATION ONE//"}));

    reported_voyage();
    voyage.pr_index = 3; // on the last leg
    wp[3].fixed_time = "110200";
    Lines deviation = deviation_message_lines();
    EXPECT_EQ(deviation.at(7), "I/PORT OMEGA/5130N/00130E/150600Z//");
    EXPECT_EQ(deviation.at(8), "M/STATION ONE//");
}

TEST_F(AmverMessages, MessageRefusedWithoutDepartureTimeOrArrivalETA) {
    example_voyage();
    wp[3].eta.clear();
    EXPECT_TRUE(message("M", ""));
    EXPECT_EQ(text_at(25, 23, 35), "Insufficient data for AMVER message");
    EXPECT_GT(keys.tones, 0);
    EXPECT_TRUE(std::filesystem::is_empty("C/MAIL"));
}

// The list's "W" answered "/" at the report's waypoint leaves a report without a
// time: its position and deviation reports would send "B/Z//".
TEST_F(AmverMessages, ReportWithoutItsTimeIsRefused) {
    for (const char *key : {"M", "V"}) {
        reported_voyage();
        wp[2].fixed_time.clear();
        EXPECT_TRUE(message(key, "")) << key;
        EXPECT_EQ(text_at(25, 23, 35), "Insufficient data for AMVER message") << key;
        EXPECT_TRUE(std::filesystem::is_empty("C/MAIL")) << key;
    }
}

// What the message would send without a value is refused: a leg without a time
// ("L/RL/000/.../Z//" with "F/000//"), an empty port name ("G//...") or no time to go.
TEST_F(AmverMessages, MessageWithAnEmptyFieldIsRefused) {
    struct Case {
        const char *what, *key;
        void (*change)();
        bool refused;
    } cases[] = {
        {"legs without times", "M",
         [] {
             wp[1].eta.clear();
             wp[1].speed_tenths = "000";
             voyage.req_speed_tenths = "000";
         },
         true},
        {"no time to go", "M", [] { voyage.req_speed_tenths = "000"; }, true},
        {"no departure name", "M", [] { voyage.dep_name.clear(); }, true},
        {"no arrival name", "M", [] { voyage.arr_name.clear(); }, true},
        {"deviation: a leg ahead without a time", "V", [] { wp[3].eta.clear(); }, true},
        {"deviation: a leg behind without a time", "V", [] { wp[1].eta.clear(); }, false},
        {"deviation: no arrival name", "V", [] { voyage.arr_name.clear(); }, true},
        {"position report: no arrival name", "M", [] { voyage.arr_name.clear(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what).find(':') != std::string::npos)
            reported_voyage();
        else
            example_voyage();
        c.change();
        clear_screen();
        keys.tones = 0;
        EXPECT_EQ(message(c.key, "{CR}{CR}"), true);
        EXPECT_EQ(text_at(25, 23, 35) == "Insufficient data for AMVER message", c.refused);
        EXPECT_EQ(keys.tones > 0, c.refused);
        EXPECT_EQ(trimmed_row(1).starts_with("RE"), !c.refused); // remarks asked
        EXPECT_TRUE(std::filesystem::is_empty("C/MAIL"));
    }
}

// Times wrap once by the month: a voyage of a month or more would send ETAs past
// day 31 or days of the month again and a speed from the wrapped times (F/444 for
// 10 knots), so its sail plan is refused; shorter ones go.
TEST_F(AmverMessages, VoyageLongerThanTheMonthWrapIsRefused) {
    struct Case {
        float knots;
        const char *arrival_eta; // 9,600 miles from 251200 in a month of 31 days
        bool refused;
    } cases[] = {{14, "", false}, {13, "250628", false}, {12.9f, "", true}, {10, "341200", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.knots);
        test::VoyageBuilder()
            .names("PORT ALPHA", "PORT OMEGA")
            .departs("251200", "1")
            .speed(c.knots)
            .at(-80, 0)
            .at(0, 0)
            .at(80, 0)
            .put();
        compute_voyage_quiet(1);
        if (*c.arrival_eta) {
            EXPECT_EQ(wp[2].eta, c.arrival_eta);
        }
        keys.tones = 0;
        EXPECT_TRUE(message("M", "{CR}{CR}"));
        EXPECT_EQ(trimmed_row(25) == std::string(22, ' ') +
                                         "Voyage longer than one month's wrap: no AMVER message",
                  c.refused);
        EXPECT_EQ(keys.tones > 0, c.refused);
    }
    EXPECT_EQ(voyage.req_speed_tenths, "444"); // what the 10-knot plan would have sent
}

// A time that is no date-time group (a hand-made file's) is never sent.
TEST_F(AmverMessages, TimeThatIsNoDateTimeGroupIsRefused) {
    example_voyage();
    wp[2].eta = "361200";
    EXPECT_TRUE(message("M", ""));
    EXPECT_EQ(trimmed_row(25),
              std::string(22, ' ') + "Time 361200 is no date-time group: no AMVER message");
    EXPECT_TRUE(std::filesystem::is_empty("C/MAIL"));
}

TEST_F(AmverMessages, SailPlanWithoutCourseAsksForIt) {
    example_voyage();
    voyage.initial_course_text.clear();
    EXPECT_TRUE(message("M", "{CR}")); // given up: no message
    EXPECT_EQ(trimmed_row(16), "AMVER INITIAL COURSE:");
    EXPECT_EQ(voyage.initial_course_text, "");
    EXPECT_NE(trimmed_row(1), "REMARKS (AMVER `X' line):");

    EXPECT_TRUE(message("M", "360{CR}090{CR}{CR}s{CR}plan{CR}x"));
    EXPECT_EQ(voyage.initial_course_text, "090");
    EXPECT_EQ(read("C/MAIL/PLAN.DAT").substr(0, 49),
              "AMVER/SP//\r\nA/EXAMPLE SHIP/ZZZZ9//\r\nB/051200Z//\r\n");
    EXPECT_NE(read("C/MAIL/PLAN.DAT").find("\r\nE/090//\r\n"), std::string::npos);
}

TEST_F(AmverMessages, NothingWrittenWhenTheOutputIsNotChosen) {
    example_voyage();
    EXPECT_TRUE(message("M", "{CR}{CR}"));
    EXPECT_TRUE(std::filesystem::is_empty("C/MAIL"));
}

class Condense : public test::ProgramTest {
  protected:
    // Legs of the given lengths and speeds from waypoint 0, rhumb lines, each
    // waypoint labelled and timed so that a removed one shows.
    void legs(const std::vector<std::pair<float, float>> &dist_speed) {
        const int last = static_cast<int>(dist_speed.size());
        test::VoyageBuilder route;
        for (int k = 0; k <= last; ++k)
            route.speed(k < last ? dist_speed[k].second : 0).at(0, 0, "WP " + std::to_string(k));
        route.put();
        float total = 0;
        for (int k = 0; k <= last; ++k) {
            wp[k].fixed_time = "0" + std::to_string(k + 1) + "0000";
            if (k > 0) {
                wp[k].leg_dist = dist_speed[k - 1].first;
                total += wp[k].leg_dist;
                wp[k].total_dist = total;
            }
            if (k < last) wp[k].speed_tenths = std::to_string(static_cast<int>(wp[k].speed * 10));
        }
    }
};

TEST_F(Condense, MergesByWholeMilesAtOneSpeedOnly) {
    struct Case {
        float first, second, second_speed;
        int wp_count;
    } cases[] = {{30, 50.9f, 12, 1}, {30, 51, 12, 2}, {30, 20, 14, 2}};
    for (const Case &c : cases) {
        legs({{c.first, 12}, {c.second, c.second_speed}});
        condense_for_amver();
        EXPECT_EQ(voyage.wp_count, c.wp_count) << c.first << " + " << c.second;
    }
    legs({{30, 50.9f}});
    EXPECT_EQ(wp[0].track_type, TrackType::rhumb_line);
}

TEST_F(Condense, RunOfShortLegsBecomesOneCoastalLeg) {
    legs({{20, 12}, {30, 12}, {25, 12}, {60, 12}, {10, 15}});
    condense_for_amver();
    ASSERT_EQ(voyage.wp_count, 3);
    EXPECT_EQ(wp[0].track_type, TrackType::coastal);
    EXPECT_FLOAT_EQ(wp[1].leg_dist, 75);
    EXPECT_EQ(wp[1].leg_dist_text, "    75.0");
    EXPECT_EQ(wp[1].label, "WP 3"); // waypoints 1 and 2 are gone with their fields
    EXPECT_EQ(wp[1].fixed_time, "040000");
    EXPECT_FLOAT_EQ(wp[1].total_dist, 75);
    EXPECT_EQ(wp[1].track_type, TrackType::rhumb_line); // 75 + 60 is over the limit
    EXPECT_FLOAT_EQ(wp[2].leg_dist, 60);
    EXPECT_EQ(wp[2].track_type, TrackType::rhumb_line); // 60 + 10 at another speed
    EXPECT_EQ(wp[2].speed_tenths, "150");               // the leg texts stay with their legs
    EXPECT_EQ(wp[3].label, "WP 5");
    EXPECT_EQ(wp[3].speed_tenths, "");
}

} // namespace
