// The position report slip of a voyage with two reports, compared with the
// expected print line by line, and its failures.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "reports/position_report.h"
#include "reports/position_slip.h"
#include "sailing/text_forms.h"
#include "screens/voyage_compute.h"
#include "setup/setup_record.h"

#include <sstream>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Checks the slip against a voyage along one meridian, where a degree of latitude is 60 miles, so
// every expected distance can be worked out by hand. SetUp fills the shared setup, report answers,
// voyage and waypoints and then computes the voyage. Tests that change a computed figure do so
// after that, and the change shows in the print because the slip text is made from the stored
// figures without computing again. The layout tests split the text into lines and index them from
// 0, while the printing tests run the command with scripted keys and look at the jobs, beeps and
// message rows it leaves.
class PositionSlip : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_sample_setup();
        setup.company_name = "EXAMPLE CARRIERS";
        setup.ship_name = "EXAMPLE SHIP";
        report_answers().pr_name_text = "NOON REPORT";
        report_answers().pr_remarks.clear();
        // North along 10 W from 10 N; reports at 12-30 N (281500) and 15 N (290600).
        test::VoyageBuilder()
            .names("", "FUNCHAL")
            .departs("280000", "1")
            .speed(10)
            .at(10, -10)
            .speed(0)
            .at(12, -10)
            .at(12.5, -10, "NOON POSITION")
            .at(14, -10)
            .at(15, -10, "NOON POSITION")
            .at(16, -10)
            .at(18, -10)
            .put();
        voyage.pr_date = "29 JAN";
        voyage.voyage_no = "12";
        voyage.watch_officer = "2/O";
        // The departure is waypoint 0, so 2 is the report at 12-30 N and 4 the one at 15 N.
        // Between them lie 2.5 degrees, 150 miles in 15 hours; from the departure it is 300 miles
        // in 30 hours, both at 10 knots. The times must be in place before the voyage is computed
        // below.
        wp[2].fixed_time = "281500";
        wp[4].fixed_time = "290600";
        voyage.prev_pr_index = 2;
        voyage.pr_index = 4;
        compute_voyage_quiet(1);
    }

    static Lines lines_of(const std::string &text) {
        Lines lines;
        std::string::size_type at = 0, end;
        while ((end = text.find("\r\n", at)) != std::string::npos) {
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        // Text left after the last CR LF would not become a line, so it is caught here instead of
        // being dropped unnoticed.
        EXPECT_EQ(at, text.size()) << "every line ends in CR LF";
        return lines;
    }

    // The left copy from column 1, the right one from column 45.
    static std::string both(const std::string &text) {
        // The text may have at most 44 characters, as the padding is an unsigned subtraction: 24
        // characters get 20 blanks. An empty line stays empty, without padding.
        if (text.empty()) return "";
        return text + std::string(44 - text.size(), ' ') + text;
    }
};

TEST_F(PositionSlip, SixSlipsInThreeBlocksThenAFormFeed) {
    // The headings are centred in 30 columns, rounding down: 16 letters get 7 blanks before them
    // and 11 letters get 9. The right copy has the same indent counted from column 45.
    const Lines block = {
        "       EXAMPLE CARRIERS" + std::string(28, ' ') + "EXAMPLE CARRIERS",
        "         NOON REPORT" + std::string(33, ' ') + "NOON REPORT",
        "",
        // The right copy's voyage number is at column 63, one further than the left's.
        "DATE: 29 JAN     VOYAGE: 12" + std::string(17, ' ') + "DATE: 29 JAN      VOYAGE: 12",
        both("SHIP: EXAMPLE SHIP"),
        both("LATITUDE............  15-00.0 N"),
        both("LONGITUDE...........  10-00.0 W"),
        both("COURSE.............. 000"),
        both("DISTANCE............ 150 MILES"),
        both("AVERAGE SPEED....... 10 KNOTS"),
        both("STEAMING TIME....... 15 H  0 M"),
        both("TOTAL DISTANCE...... 300 MILES"),
        both("TOTAL AVERAGE SPEED. 10 KNOTS"),
        both("TOTAL STEAMING TIME. 30 H  0 M"),
        both("DISTANCE TO GO...... 180 MILES"),
        both("SPEED REQUIRED...... 10 KNOTS"),
        both("E.T.A............... "), // no zone: no local arrival time
        "",                            // no remarks: an empty line
        both("WATCH OFFICER....... 2/O"),
        "",
    };
    Lines expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), block.begin(), block.end());
    // Three blocks of 20 lines and this one make 61; the form feed is itself followed by CR LF, so
    // it counts as a line.
    expected.push_back("\f");
    Lines printed = lines_of(position_slip_text());
    // Stops the test on a different line count, since the loop below indexes both lists.
    ASSERT_EQ(printed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(printed[i], expected[i]) << "line " << i;
}

TEST_F(PositionSlip, FiguresAreRoundedAsPrinted) {
    // 23.999 hours are 23 hours and 59.94 minutes; the minutes round to 60 and must print as 24 H
    // 0 M, not 23 H 60 M.
    voyage.pr_steaming_time = 23.999f;
    voyage.pr_total_steaming_time = 81.95f;
    voyage.pr_avg_speed = 14.8549f;
    voyage.pr_distance = 356.4f;
    voyage.pr_speed_required = 15.017f;
    voyage.arr_local_text = "10 0600 LT";
    report_answers().pr_remarks = "FINE WEATHER";
    Lines printed = lines_of(position_slip_text());
    EXPECT_EQ(printed[8], both("DISTANCE............ 356.4 MILES"));
    EXPECT_EQ(printed[9], both("AVERAGE SPEED....... 14.85 KNOTS"));
    EXPECT_EQ(printed[10], both("STEAMING TIME....... 24 H  0 M"));
    EXPECT_EQ(printed[13], both("TOTAL STEAMING TIME. 81 H  57 M"));
    EXPECT_EQ(printed[15], both("SPEED REQUIRED...... 15.02 KNOTS"));
    EXPECT_EQ(printed[16], both("E.T.A............... 10 0600 LT"));
    EXPECT_EQ(printed[17], both("REMARKS: FINE WEATHER"));
}

// The text begins with the blank that separates it from the dots on the slip. Minutes are rounded,
// not cut off: 1.98 hours are 1 hour and 58.8 minutes, printed as 59.
TEST_F(PositionSlip, SteamingTimeCarriesSixtyMinutesIntoTheHours) {
    struct Case {
        float hours;
        const char *text;
    } cases[] = {
        {23.999f, " 24 H  0 M"}, {24.5f, " 24 H  30 M"}, {0, " 0 H  0 M"}, {1.98f, " 1 H  59 M"}};
    for (const Case &c : cases) EXPECT_EQ(steaming_time_text(c.hours), c.text) << c.hours;
}

TEST_F(PositionSlip, LongTextsMoveTheRightCopyToTheNextLine) {
    voyage.pr_date = "TWENTY-NINTH OF JANUARY";
    voyage.watch_officer = "SECOND OFFICER ON THE NOON TO FOUR WATCH J.";
    setup.company_name = "A SHIPPING COMPANY OF VERY LONG NAME";
    Lines printed = lines_of(position_slip_text());
    EXPECT_EQ(printed[0], "A SHIPPING COMPANY OF VERY LONG NAME" + std::string(8, ' ') +
                              "A SHIPPING COMPANY OF VERY LONG NAME");
    EXPECT_EQ(printed[3], "DATE: TWENTY-NINTH OF JANUARY");
    EXPECT_EQ(printed[4], std::string(17, ' ') + "VOYAGE: 12" + std::string(17, ' ') +
                              "DATE: TWENTY-NINTH OF JANUARY");
    EXPECT_EQ(printed[5], std::string(62, ' ') + "VOYAGE: 12");
    EXPECT_EQ(printed[20], "WATCH OFFICER....... SECOND OFFICER ON THE NOON TO FOUR WATCH J.");
    EXPECT_EQ(printed[21], std::string(44, ' ') +
                               "WATCH OFFICER....... SECOND OFFICER ON THE NOON TO FOUR WATCH J.");
}

TEST_F(PositionSlip, PrintedAsOneJob) {
    print_position_slip();
    ASSERT_EQ(keys.printed.size(), 1u);
    EXPECT_EQ(keys.printed[0], position_slip_text());
}

// The typed name is kept in the report answers as well as printed, and the prompt's row is blank
// again afterwards.
TEST_F(PositionSlip, WithoutANameItIsAskedFirst) {
    report_answers().pr_name_text.clear();
    keys.type("NOON 29{CR}");
    EXPECT_TRUE(run([] { print_position_slip(); }));
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(report_answers().pr_name_text, "NOON 29");
    EXPECT_EQ(trimmed_row(23), "");
    ASSERT_EQ(keys.printed.size(), 1u);
    EXPECT_EQ(lines_of(keys.printed[0])[1],
              "           NOON 29" + std::string(37, ' ') + "NOON 29");
}

// The failure is sounded and the command still returns, leaving no message on row 24.
TEST_F(PositionSlip, PrinterFailureIsReported) {
    keys.fail_print = true;
    EXPECT_TRUE(run([] { print_position_slip(); }));
    EXPECT_GT(keys.tones, 0);
    EXPECT_EQ(trimmed_row(24), "");
}

TEST_F(PositionSlip, WithoutDepartureTimeItOnlyBeeps) {
    // Only the time is cleared and nothing is recomputed, so the old figures still stand; the
    // command has to look at the departure time itself.
    wp[0].fixed_time.clear();
    EXPECT_TRUE(run([] { print_position_slip(); }));
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_TRUE(keys.printed.empty());
}

} // namespace
