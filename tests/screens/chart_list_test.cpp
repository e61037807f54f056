// The chart list and comments screen, typed the way the officer types.
#include "tests/support/program_test.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "screens/chart_list.h"

namespace {

using Notes = std::array<std::string, 3>;

// A full 80-column row of the screen, which the expected rows below write as nullptr.
const std::string rule(80, '=');

class ChartList : public test::ProgramTest {
  protected:
    void SetUp() override { ProgramTest::SetUp(); }
    // Runs the screen on the notes with the keys; true when it returned.
    bool edit(const Notes &notes, const std::string &script) {
        // Each call replaces the stored notes first, so a test can run the screen several times
        // without one run's result reaching the next.
        chart_notes = notes;
        keys.type(script);
        // False means the keys ran out while the screen was still waiting for one.
        return run([] { edit_chart_notes(); });
    }
};

TEST_F(ChartList, WithoutNotesGoesStraightToTheEntriesAndEnterLeaves) {
    ASSERT_TRUE(edit({}, "{CR}"));
    // The whole screen: tests/screens/chart_list_without_notes.screen
    EXPECT_TRUE(cell(3, 6).blink);
    EXPECT_EQ(cell(3, 6).fg, 11);
    EXPECT_FALSE(cell(3, 9).blink);
    EXPECT_EQ(cell(3, 10).fg, 11);
    EXPECT_EQ(chart_notes, Notes{});
    EXPECT_FALSE(notes_edit().notes_changed);
}

TEST_F(ChartList, EnterKeepsAnEntryAndATypedOneReplacesIt) {
    // Y accepts the change question, Enter keeps A, C replaces B, Enter leaves the third entry
    // empty and the last Y saves.
    ASSERT_TRUE(edit({"A", "B", ""}, "Y{CR}C{CR}{CR}Y"));
    const char *expected[] = {
        "\x19",
        "A",
        "\x19",
        "B",
        nullptr,
        "     Enter or change data (Y/N)? Y",
        nullptr,
        "* ENTER (\xC4\xC4\xD9) leaves entry unchanged.",
        "* Hit / to delete entry & all remaining entries.",
        "* Do not enter commas (,).",
        "* Up to 3 entries - Maximum of 3 lines per entry.",
        "* Begin desired indent entry with a (:)",
        nullptr,
        "\x19",
        "A",
        "\x19",
        "C",
        "\x19",
        "",
        nullptr,
        "Save data file (Y/N)?",
    };
    // The 21 expected rows cover screen rows 3 to 23.
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(trimmed_row(3 + i), expected[i] ? expected[i] : rule) << "row " << 3 + i;
    EXPECT_EQ(chart_notes, (Notes{"A", "C", ""}));
}

TEST_F(ChartList, AnswerNToTheFirstQuestionChangesNothing) {
    // X is no answer, so the question stays until N; row 11 is still blank because the entry
    // instructions were never drawn.
    ASSERT_TRUE(edit({"A", "B", "C"}, "XN"));
    EXPECT_EQ(trimmed_row(10), "     Enter or change data (Y/N)?");
    EXPECT_EQ(trimmed_row(11), "");
    EXPECT_EQ(chart_notes, (Notes{"A", "B", "C"}));
}

TEST_F(ChartList, SlashEmptiesThisAndTheFollowingEntries) {
    // The slash at the second entry also settles the third, so the next key already answers the
    // save question.
    ASSERT_TRUE(edit({"A", "B", "C"}, "Y{CR}/{CR}Y"));
    EXPECT_EQ(chart_notes, (Notes{"A", "", ""}));
    ASSERT_TRUE(edit({"A", "B", "C"}, "Y/{CR}Y"));
    EXPECT_EQ(chart_notes, (Notes{"", "", ""}));
}

TEST_F(ChartList, TypedTextsAsStored) {
    const std::pair<const char *, const char *> cases[] = {
        {":NOTE", " NOTE"}, // a leading colon indents by one column
        {"BA 2675 \"ENGLISH CHANNEL\"", "BA 2675 'ENGLISH CHANNEL'"}, // quotes would break the file
        {"a:b", "a:b"},
    };
    for (const auto &[typed, stored] : cases) {
        // Without notes there is no change question, so the text comes first; Enter on the empty
        // second entry ends the entries without asking for the third.
        ASSERT_TRUE(edit({}, std::string(typed) + "{CR}{CR}Y")) << typed;
        EXPECT_EQ(chart_notes, (Notes{stored, "", ""})) << typed;
    }
}

TEST_F(ChartList, ANoteFillsAtMostThreeRows) {
    // Three rows of 80 columns hold 240 characters, so the last ten of the 250 are dropped.
    const std::string long_note(250, 'X');
    ASSERT_TRUE(edit({}, long_note + "{CR}{CR}Y"));
    EXPECT_EQ(chart_notes[0], std::string(240, 'X'));
}

TEST_F(ChartList, LongNotesWrapOverTheirRows) {
    // 200 characters take two full rows and 40 columns of a third.
    const std::string note(200, 'N');
    ASSERT_TRUE(edit({note, "", ""}, "N"));
    // The whole screen: tests/screens/chart_list_long_note_wraps.screen
}

TEST_F(ChartList, AnswerNToSaveLeavesTheNotesAsTheyWere) {
    ASSERT_TRUE(edit({"A", "B", ""}, "Y/{CR}N"));
    // The edits are held in new_chart_notes, which the slash has emptied; chart_notes takes them
    // over only on Y.
    EXPECT_TRUE(notes_edit().notes_changed);
    EXPECT_EQ(chart_notes, (Notes{"A", "B", ""}));
    EXPECT_EQ(notes_edit().new_chart_notes, (Notes{"", "", ""}));
}

TEST_F(ChartList, EnterOnEveryEntryAsksNoQuestion) {
    ASSERT_TRUE(edit({"A", "B", "C"}, "Y{CR}{CR}{CR}"));
    // All three Enters were used and the screen returned without a key for a save question.
    EXPECT_TRUE(keys.script_done());
    EXPECT_FALSE(notes_edit().notes_changed);
    EXPECT_EQ(chart_notes, (Notes{"A", "B", "C"}));
}

TEST_F(ChartList, SaveQuestionIgnoresOtherKeys) {
    // After the second Enter the save question is open; Enter, Escape and x leave it waiting, so
    // the script runs out with nothing stored.
    EXPECT_FALSE(edit({}, "NEW{CR}{CR}{CR}{ESC}x"));
    EXPECT_EQ(chart_notes, Notes{});
    // A small y is accepted as well.
    ASSERT_TRUE(edit({}, "NEW{CR}{CR}y"));
    EXPECT_EQ(chart_notes, (Notes{"NEW", "", ""}));
}

} // namespace
