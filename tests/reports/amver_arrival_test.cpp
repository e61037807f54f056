// The AMVER arrival report typed for from the waypoint file menu's "K", and the
// initial course question of the sail plan.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "reports/amver_arrival.h"
#include "screens/waypoint_entry.h"
#include "setup/setup_record.h"

#include <filesystem>
#include <string>

namespace {

// Plays typed scripts into the arrival message and the initial course question, then checks the
// screen, the saved or printed text and the voyage. Each test starts from a voyage of four
// waypoints, the last of which supplies the arrival position and the proposed time. A run returns
// true once the dialogue has finished and false if the keys ran out while it was still waiting, so
// a script has to answer every question to the end.
class ArrivalMessage : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_sample_setup();
        setup.amver_a_line = "A/EXAMPLE SHIP/ZZZZ9//";
        // Must exist before the tests that expect no message, as is_empty throws on a missing
        // path.
        std::filesystem::create_directories("C/MAIL");
        // These are waypoints 0 to 3; the last reaches the K line, 51.5 and 1.5 degrees becoming
        // 5130N and 00130E.
        test::VoyageBuilder()
            .names("", "PORT OMEGA")
            .at(0, 0)
            .at(0, 0)
            .at(0, 0)
            .at(51.5, 1.5)
            .put();
        wp[3].eta = "150600";
        set_colours(15, 1);
    }
    bool arrival(const std::string &script) {
        keys.type(script);
        return run([] { amver_arrival_message(); });
    }
};

TEST_F(ArrivalMessage, WorkedExampleWithTheTypedTime) {
    arrival(""); // waits at the time field
    EXPECT_EQ(trimmed_row(1), "ARRIVAL TIME (GMT): 150600");
    // The prompt and its space fill columns 1 to 20, so typing starts on the ETA's first digit.
    EXPECT_EQ(cursor_col(), 21);

    EXPECT_TRUE(arrival("150545{CR}s{CR}fr{CR}x"));
    EXPECT_EQ(read("C/MAIL/FR.DAT"),
              "AMVER/FR//\r\nA/EXAMPLE SHIP/ZZZZ9//\r\nK/PORT OMEGA/5130N/00130E/150545Z//\r\n");
    EXPECT_EQ(trimmed_row(5), "AMVER/FR//");
    EXPECT_EQ(trimmed_row(7), "K/PORT OMEGA/5130N/00130E/150545Z//");
    EXPECT_EQ(wp[3].eta, "150600"); // the voyage keeps its ETA
    EXPECT_EQ(wp[3].fixed_time, "");
}

TEST_F(ArrivalMessage, SlashInTheArrivalNameIsSentAsAHyphen) {
    voyage.arr_name = "ROTTERDAM/EUROPOORT";
    EXPECT_TRUE(arrival("150545{CR}s{CR}fr{CR}x"));
    EXPECT_EQ(read("C/MAIL/FR.DAT"), "AMVER/FR//\r\nA/EXAMPLE SHIP/ZZZZ9//\r\n"
                                     "K/ROTTERDAM-EUROPOORT/5130N/00130E/150545Z//\r\n");
}

TEST_F(ArrivalMessage, PlaceholderWithoutETAAndEnterAbandons) {
    wp[3].eta.clear();
    arrival("");
    EXPECT_EQ(trimmed_row(1), "ARRIVAL TIME (GMT): DDHHMM");
    // Even with a valid ETA on show, Enter alone abandons the message instead of accepting the
    // proposal.
    wp[3].eta = "150600";
    EXPECT_TRUE(arrival("{CR}"));
    EXPECT_TRUE(std::filesystem::is_empty("C/MAIL"));
}

TEST_F(ArrivalMessage, MalformedTimeIsAskedAgainOnTheSameRow) {
    // Four digits are refused, but 142400 passes: hour 24 is accepted with minutes 00.
    EXPECT_TRUE(arrival("1505{CR}142400{CR}p{CR}x"));
    EXPECT_EQ(trimmed_row(1), "ARRIVAL TIME (GMT): 142400");
    EXPECT_GE(keys.beeps, 1);
    ASSERT_EQ(keys.printed.size(), 1u);
    EXPECT_NE(keys.printed[0].find("\r\nK/PORT OMEGA/5130N/00130E/142400Z//\r\n\f\r\n"),
              std::string::npos);
}

TEST_F(ArrivalMessage, InitialCourseQuestion) {
    struct Case {
        const char *typed;
        bool accepted;
    } cases[] = {{"045", true},  {"359", true},  {"000", true},  {"45", false},  {"0450", false},
                 {"360", false}, {"ABC", false}, {" 45", false}, {"4.5", false}, {"-10", false}};
    for (const Case &c : cases) {
        clear_screen();
        keys.beeps = 0;
        // A refused course needs a second Enter, which gives up the repeated question and lets the
        // run finish.
        keys.type(std::string(c.typed) + (c.accepted ? "{CR}" : "{CR}{CR}"));
        EXPECT_TRUE(run([] { ask_initial_course(); }));
        // "45" follows the accepted "000" and still expects an empty text, so giving up leaves no
        // earlier course behind.
        EXPECT_EQ(voyage.initial_course_text, c.accepted ? c.typed : "") << c.typed;
        EXPECT_EQ(keys.beeps, c.accepted ? 0 : 1) << c.typed;
        if (!c.accepted) {
            EXPECT_EQ(trimmed_row(2), "Error...Enter as 000-359");
            EXPECT_EQ(trimmed_row(3), "AMVER INITIAL COURSE:"); // asked again below
        }
    }
}

// Found by the monkey: while a refused course is asked again, the voyage keeps
// the course it had, never the refused text.
TEST_F(ArrivalMessage, RefusedInitialCourseNeverStandsInTheVoyage) {
    voyage.initial_course_text = "";
    // With a single Enter the script runs out at the repeated question, the moment the text is
    // checked.
    keys.type("OLDVOY{CR}");
    EXPECT_FALSE(run([] { ask_initial_course(); })); // still asking
    EXPECT_EQ(voyage.initial_course_text, "");
}

} // namespace
