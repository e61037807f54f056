// The main menu and start-up, run the way the officer types.
#include "tests/support/program_test.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/startup.h"
#include "setup/setup_record.h"

namespace {

class MainMenu : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Gives every test a usable set-up file; those about a missing or damaged one remove or
        // overwrite it before start().
        use_sample_setup();
    }
    // Runs the program; the exit status, or -1 when the script ran out first.
    int start(const std::string &script) {
        keys.type(script);
        // Stays -1 when the script runs out, because the run is then abandoned before
        // voyalog_run() returns a value to assign.
        int status = -1;
        run([&] { status = voyalog_run(); });
        return status;
    }
};

// The menu's screen: tests/screens/main_menu.screen.
TEST_F(MainMenu, EightEntriesCloseOnRow19) {
    start("");
    // The entries begin on row 11, so eight of them fill rows 11 to 18 and the box closes on 19.
    // The waypoint file entry takes row 19 and pushes the edge to 20.
    EXPECT_EQ(main_menu_state().menu_last_row, 19);
}

TEST_F(MainMenu, WaypointFileEntryOnlyWithAWorkingFile) {
    working_file = "ROUTE1";
    start("");
    EXPECT_EQ(text_at(19, 20, 41), "    W - Waypoint file menu               ");
    EXPECT_EQ(cell(20, 60).bg, 4);
    EXPECT_EQ(main_menu_state().menu_last_row, 20);
}

TEST_F(MainMenu, BannerSitsInItsColours) {
    start("");
    // banner_row() counts from 0. Its 47 characters fill columns 17 to 63, which is why the
    // background changes between 63 and 64 below.
    for (int r = 4; r <= 6; ++r) EXPECT_EQ(text_at(r, 17, 47), banner_row(r - 4));
    EXPECT_EQ(cell(4, 17).fg, 10);
    EXPECT_EQ(cell(6, 17).fg, 15);
    EXPECT_EQ(cell(6, 63).bg, 4);
    EXPECT_EQ(cell(6, 64).bg, 1);
}

TEST_F(MainMenu, ClockOnRow2RunsWhileWaiting) {
    keys.set_now({2026, 12, 22, 23, 59, 58});
    start("{+1s}");
    EXPECT_EQ(text_at(2, 66, 8), "23:59:59");
    // The first run has moved the clock on, so it is set back; three seconds from 23:59:58 then
    // pass midnight to 00:00:01.
    keys.set_now({2026, 12, 22, 23, 59, 58});
    start("{+1s}{+1s}{+1s}");
    EXPECT_EQ(text_at(2, 66, 8), "00:00:01");
}

TEST_F(MainMenu, DateOnRow2TurnsWithTheClockWhileWaiting) {
    // Midnight, a month's end, February's in a common and a leap year, a year's end.
    const std::pair<platform::DateTime, const char *> last_seconds_of_days[] = {
        {{2026, 12, 22, 23, 59, 59}, "12-23-2026"},
        {{2026, 4, 30, 23, 59, 59}, "05-01-2026"},
        {{2027, 2, 28, 23, 59, 59}, "03-01-2027"},
        {{2028, 2, 28, 23, 59, 59}, "02-29-2028"},
        {{2026, 12, 31, 23, 59, 59}, "01-01-2027"}};
    for (const auto &[last_second, next_date] : last_seconds_of_days) {
        keys.set_now(last_second);
        start("");
        // The expected screen is the one of a second earlier with only the date (from column 5)
        // and the time (from column 66) replaced. Cells count from 0, so row 2 is index 1.
        // Comparing all cells shows that midnight disturbs nothing else.
        platform::Cells expected = screen_cells();
        for (int i = 0; i < 10; ++i) expected[1][4 + i].ch = next_date[i];
        for (int i = 0; i < 8; ++i) expected[1][65 + i].ch = "00:00:00"[i];
        keys.set_now(last_second);
        start("{+1s}");
        EXPECT_TRUE(screen_cells() == expected) << next_date << ": " << trimmed_row(2);
    }
}

TEST_F(MainMenu, DateOnRow2TurnsAfterSetDateTimeBringsMidnight) {
    keys.poll_ms = 0;
    start("s12-31-2026{CR}23:59:58{CR}{+3s}");
    EXPECT_EQ(trimmed_row(2), "    01-01-2027" + std::string(51, ' ') + "00:00:01");
    EXPECT_EQ(text_at(11, 20, 22), "    P - Program set-up");
}

TEST_F(MainMenu, QuitAnswers) {
    // Case matters for the word: "yes" quits, "YES" goes back to the menu, as an empty answer
    // does.
    const std::pair<const char *, bool> answers[] = {{"y", true},    {"Y", true}, {"yes", true},
                                                     {"YES", false}, {"", false}, {"N", false}};
    for (const auto &[answer, ends] : answers) {
        int status = start(std::string("q") + answer + "{CR}");
        // Quitting gives status 0; after any other answer the menu waits again until the script
        // runs out, which gives -1.
        EXPECT_EQ(status == 0, ends) << answer;
        if (!ends) {
            EXPECT_EQ(text_at(11, 20, 22), "    P - Program set-up") << answer;
        }
    }
}

TEST_F(MainMenu, QuitQuestionIsAThreeRowBox) {
    start("Q");
    // The box spans columns 21 to 58. Nine blanks put the question in columns 30 to 48, so the
    // cursor waits in 50, one blank behind it.
    EXPECT_EQ(text_at(12, 21, 38), "         QUIT TO DOS (Y/N) ?          ");
    EXPECT_EQ(cell(11, 21).bg, 4);
    EXPECT_EQ(cell(13, 58).bg, 4);
    EXPECT_EQ(cursor_row(), 12);
    EXPECT_EQ(cursor_col(), 50);
}

TEST_F(MainMenu, OtherKeysAreIgnoredWithoutRedrawing) {
    // W is ignored here because no working file is set; with one it would be a menu entry.
    start("Z7W");
    EXPECT_EQ(text_at(11, 20, 22), "    P - Program set-up");
    EXPECT_EQ(keys.beeps, 0);
}

TEST_F(MainMenu, ShellReturnsToTheMenu) {
    start("X");
    ASSERT_EQ(keys.commands, std::vector<std::string>{"shell"});
    EXPECT_EQ(text_at(11, 20, 22), "    P - Program set-up");
}

TEST_F(MainMenu, ShellThatCannotStartIsReported) {
    keys.fail_start = true;
    start("X");
    EXPECT_EQ(trimmed_row(24), std::string(24, ' ') + "Cannot start the command shell");
    EXPECT_EQ(text_at(25, 32, 16), "Strike any key !");
    EXPECT_EQ(keys.tones, 51);
    start(" ");
    EXPECT_EQ(text_at(11, 20, 22), "    P - Program set-up");
}

TEST_F(MainMenu, MissingSetupFileEndsAfterAKey) {
    std::remove("VOYALOG.PRM");
    // Status 1 tells a failed start from a normal quit, which gives 0. The x is the key that the
    // message waits for.
    EXPECT_EQ(start("x"), 1);
    EXPECT_EQ(text_at(10, 10, 63),
              "Error.  VOYALOG.PRM - Setup file must be on default disk drive!");
    EXPECT_EQ(cell(10, 10).fg, 11);
    EXPECT_EQ(keys.beeps, 1);
}

TEST_F(MainMenu, ASetUpValueOutOfRangeIsAStartUpErrorNamingIt) {
    std::string text = read("VOYALOG.PRM");
    // The nine characters replaced are both quoted values with their comma. Should the sample no
    // longer hold them, find() gives npos and replace() throws, so the test cannot pass unnoticed.
    text.replace(text.find("\"45\",\"10\""), 9, "\"45\",\"-5\"");
    write("VOYALOG.PRM", text);
    EXPECT_EQ(start("x"), 1);
    EXPECT_EQ(trimmed_row(10),
              "         Error.  VOYALOG.PRM is damaged: it cannot be read as a set-up file.");
    EXPECT_EQ(trimmed_row(11), "         Slow-down step 3 minutes \"-5\": above 0, at most 60");
}

TEST_F(MainMenu, ShortSetupFileIsAStartUpError) {
    write("VOYALOG.PRM", "\"Oceanic\",\"MV X\"\r\n");
    EXPECT_EQ(start("x"), 1);
    EXPECT_EQ(trimmed_row(10),
              "         Error.  VOYALOG.PRM is damaged: it cannot be read as a set-up file.");
}

// An empty set-up file (left by an accident) is named, and S fills in a new one on
// the set-up screen; the program then starts. Without a commit it is asked again.
TEST_F(MainMenu, EmptySetupFileIsFilledInAnew) {
    write("VOYALOG.PRM", "");
    // Company and ship typed, the other seven answers kept, not diesel, committed.
    const std::string commit_new_ship = "SYNEW CO{CR}MV NEW{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}NY";
    // The first S is declined with N, so nothing is written and the question returns; the second S
    // goes through to the commit. -1 means that the main menu was reached and waited for a key.
    EXPECT_EQ(start("SN" + commit_new_ship), -1);
    EXPECT_NE(screen_text().find("P - Program set-up"), std::string::npos) << screen_text();
    // Read back from the disk, so this checks what the commit wrote and not what the program holds
    // in memory.
    auto record = parse_setup(read("VOYALOG.PRM"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->company_name, "NEW CO");
    // This line was not typed: it is built from the ship's name, MV NEW.
    EXPECT_EQ(record->amver_a_line, "A/MV NEW///");
    EXPECT_EQ(record->waypoint_drive, "C");
    EXPECT_EQ(record->email_dir, "C:\\MAIL");
}

} // namespace
