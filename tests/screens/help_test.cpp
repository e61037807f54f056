// The help screen: the user's guide viewed or printed.
#include "tests/support/program_test.h"

#include "console/console.h"
#include "screens/help_documents.h"

#include <fstream>

namespace {

// Each test scripts keystrokes, runs the help screen on them, then checks the screen and what the
// backend recorded as commands, print jobs and tones.
class HelpScreen : public test::ProgramTest {
  protected:
    // True when the help screen returned by itself, false when it still wanted a key after the
    // script ran out.
    bool press(const std::string &script) {
        keys.type(script);
        return run([] { show_help_documents(); });
    }
    bool screen_is_clear() {
        for (int r = 1; r <= 25; ++r)
            if (!trimmed_row(r).empty()) return false;
        return true;
    }
};

TEST_F(HelpScreen, ViewOpensTheDocumentInEitherCase) {
    write("readme.doc", "VOYALOG user's guide\n");
    for (const char *key : {"V", "v"}) {
        // Commands pile up across presses, so without this the "v" pass would find two entries.
        keys.commands.clear();
        ASSERT_TRUE(press(key)) << key;
        EXPECT_EQ(keys.commands, std::vector<std::string>{"view readme.doc"}) << key;
        EXPECT_TRUE(screen_is_clear());
        EXPECT_TRUE(keys.printed.empty());
    }
}

TEST_F(HelpScreen, PrintSendsTheWholeDocument) {
    write("readme.doc", "VOYALOG user's guide\nLine two\n");
    ASSERT_TRUE(press("p"));
    ASSERT_EQ(keys.printed.size(), 1u);
    EXPECT_EQ(keys.printed[0], "VOYALOG user's guide\nLine two\n");
    EXPECT_TRUE(keys.commands.empty());
    EXPECT_TRUE(screen_is_clear());
}

TEST_F(HelpScreen, AnyOtherKeyLeavesAtOnce) {
    write("readme.doc", "guide\n");
    for (const char *key : {"{CR}", "{ESC}", "Q", "{F1}"}) {
        ASSERT_TRUE(press(key)) << key;
        // Shows that the key was consumed, not left for the next screen.
        EXPECT_TRUE(keys.script_done()) << key;
        EXPECT_TRUE(screen_is_clear()) << key;
    }
    EXPECT_TRUE(keys.commands.empty());
    EXPECT_TRUE(keys.printed.empty());
}

TEST_F(HelpScreen, MissingDocumentIsReportedNotOpened) {
    for (const char *key : {"V", "P"}) {
        // The count carries over, so it restarts for each key to measure one report.
        keys.tones = 0;
        ASSERT_TRUE(press(key)) << key;
        EXPECT_EQ(keys.tones, 51) << key;
        EXPECT_TRUE(screen_is_clear()) << key;
    }
    EXPECT_TRUE(keys.commands.empty());
    EXPECT_TRUE(keys.printed.empty());
}

TEST_F(HelpScreen, ViewerThatCannotStartIsReported) {
    write("readme.doc", "guide\n");
    keys.fail_start = true;
    EXPECT_FALSE(press("V"));
    // The 43-character message after 18 blanks fills columns 19 to 61, centred in 80.
    EXPECT_EQ(trimmed_row(24),
              std::string(18, ' ') + "Cannot start the text viewer (less or more)");
    EXPECT_EQ(keys.tones, 51);
    // The extra blank answers the wait that made the press above return false.
    EXPECT_TRUE(press("V "));
    EXPECT_TRUE(screen_is_clear());
}

TEST_F(HelpScreen, FailingPrinterIsReported) {
    write("readme.doc", "guide\n");
    keys.fail_print = true;
    // Unlike the viewer's failure, this one returns without a further key.
    ASSERT_TRUE(press("P"));
    EXPECT_EQ(keys.tones, 51);
    EXPECT_TRUE(screen_is_clear());
}

// The guide shipped beside the program is read in an 80-column pager and printed.
TEST(ShippedGuide, FitsThePagerAndThePrinter) {
    std::ifstream in(std::string(VOYALOG_SOURCE_DIR) + "/sample/readme.doc", std::ios::binary);
    ASSERT_TRUE(in);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        EXPECT_LE(line.size(), 79u) << "line " << lines;
        // Binary mode keeps carriage returns, so a CR LF line ending fails here, as do tabs and
        // bytes from 127 up.
        for (unsigned char ch : line) EXPECT_TRUE(ch >= 32 && ch < 127) << "line " << lines;
    }
    // An empty guide would pass the loop unchecked.
    EXPECT_GT(lines, 50);
}

} // namespace
