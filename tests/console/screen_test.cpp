// The in-memory screen behaves like the PC text console the screens were drawn for.
#include "tests/support/program_test.h"

#include "console/console.h"

namespace {

using Screen = test::ProgramTest;

// Columns 75 to 80 take the first six letters, and the remaining two land in columns 1 and 2 of
// row 4, which leaves the cursor at column 3.
TEST_F(Screen, PrintPastColumn80WrapsToNextRow) {
    print_at(3, 75, "ABCDEFGH");
    EXPECT_EQ(text_at(3, 75, 6), "ABCDEF");
    EXPECT_EQ(text_at(4, 1, 2), "GH");
    EXPECT_EQ(cursor_row(), 4);
    EXPECT_EQ(cursor_col(), 3);
}

// The line end on row 24 moves each row up by one: "first" is lost, "second" reaches row 1 and
// "bottom" row 23, while the status row keeps its place.
TEST_F(Screen, LineFeedOnRow24ScrollsRows1To24AndLeavesRow25) {
    print_at(1, 1, "first");
    print_at(2, 1, "second");
    print_at(25, 1, "status");
    locate(24, 1);
    print_line("bottom");
    EXPECT_EQ(cursor_row(), 24);
    expect_screen(R"(
second





















bottom

status
)");
}

// Clearing the row ends with the cursor at column 80, one short of a wrap, so "keep" survives. The
// eightieth x does wrap, and the scroll pushes "keep" off the top.
TEST_F(Screen, EightyCharactersOnRow24ScrollButSeventyNineBlanksDoNot) {
    print_at(1, 1, "keep");
    clear_row_24();
    EXPECT_EQ(trimmed_row(1), "keep");
    EXPECT_EQ(cursor_row(), 24);
    EXPECT_EQ(cursor_col(), 80);
    print_at(24, 1, std::string(80, 'x'));
    EXPECT_EQ(trimmed_row(1), "");
}

// Filling column 80 already brings the cursor to row 4; the line end must not add a second step to
// row 5.
TEST_F(Screen, LineEndingAtColumn80MovesDownOnlyOnce) {
    locate(3, 1);
    print_line(std::string(80, '='));
    EXPECT_EQ(cursor_row(), 4);
    EXPECT_EQ(cursor_col(), 1);
}

// "Error" covers columns 15 to 19, so column 20 still shows the background that clear_screen
// painted. The blinking colour is stored as foreground 14 with a separate blink flag.
TEST_F(Screen, CellsKeepColoursAndBlink) {
    set_colours(15, 1);
    clear_screen();
    EXPECT_EQ(cell(25, 80).bg, 1);
    set_colours(colours::blinking_yellow, 4);
    print_at(24, 15, "Error");
    EXPECT_EQ(cell(24, 15).fg, 14);
    EXPECT_TRUE(cell(24, 15).blink);
    EXPECT_EQ(cell(24, 15).bg, 4);
    EXPECT_FALSE(cell(24, 20).blink);
    EXPECT_EQ(cell(24, 20).bg, 1);
}

// The hint is drawn on row 24, yet the cursor has to return to row 12; its old column 40 is not
// restored.
TEST_F(Screen, HintLeavesCursorAtColumn1OfItsRow) {
    locate(12, 40);
    console_state().hint_text = std::string(30, '*');
    show_hint();
    EXPECT_EQ(cursor_row(), 12);
    EXPECT_EQ(cursor_col(), 1);
    EXPECT_EQ(text_at(24, 28, 3), "***");
}

// A leading lower-case letter also cuts the text to that one letter, so "abc" gives "A" but "Abc"
// stays whole. The zero-byte case needs an explicit length, since a plain literal would end at the
// zero.
TEST_F(Screen, UpcaseKeyChangesOnlyALeadingLowerCaseLetter) {
    const std::pair<std::string, std::string> cases[] = {
        {"y", "Y"},
        {"Y", "Y"},
        {"1", "1"},
        {"", ""},
        {std::string("\0H", 2), std::string("\0H", 2)},
        {"abc", "A"},
        {"Abc", "Abc"}};
    for (const auto &[in, out] : cases) {
        console_state().key_text = in;
        upcase_key();
        EXPECT_EQ(console_state().key_text, out) << in;
    }
}

// Five keys are passed over without a beep before n ends the wait and is stored as "N".
TEST_F(Screen, YesNoQuestionIgnoresEveryOtherKey) {
    keys.type("{CR}{ESC}xq{UP}n");
    run([] { wait_yes_no(); });
    EXPECT_EQ(console_state().key_text, "N");
    EXPECT_TRUE(keys.script_done());
    EXPECT_EQ(keys.beeps, 0);
}

// The comma is refused with the one beep, leaving "123"; the backspace and the 4 make it "124".
// Enter then moves from row 5 to the start of row 6.
TEST_F(Screen, InputLineEchoesEditsAndRefusesCommas) {
    std::string line;
    keys.type("12,3{BS}4{CR}");
    locate(5, 10);
    run([&] { line = input_line("SPEED", true); });
    EXPECT_EQ(line, "124");
    EXPECT_EQ(text_at(5, 10, 12), "SPEED? 124  ");
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(cursor_row(), 6);
    EXPECT_EQ(cursor_col(), 1);
}

// A and B fill columns 79 and 80 and C wraps to row 8. Two backspaces remove C and B, so Z goes
// back to column 80 and row 8 must be blank again.
TEST_F(Screen, BackspaceWorksAcrossAWrap) {
    std::string line;
    keys.type("ABC{BS}{BS}Z{CR}");
    locate(7, 79);
    run([&] { line = input_text(240); });
    EXPECT_EQ(line, "AZ");
    EXPECT_EQ(text_at(7, 79, 2), "AZ");
    EXPECT_EQ(text_at(8, 1, 1), " ");
}

// However long the typing, a line ends at column 79 of its row: nothing wraps
// onto the next row or scrolls the screen (before Enter), and each key too many
// beeps.
TEST_F(Screen, TypedLineNeverRunsPastItsRow) {
    // The prompt takes 14 columns, which leaves columns 15 to 79, or 65 characters. Of the 100
    // typed, 35 are refused with a beep; the backspace then frees one place for the y, giving 64 x
    // and a y.
    const std::string kept = std::string(64, 'x') + "y";
    for (int r : {1, 23, 24, 25}) {
        clear_screen();
        for (int k = 1; k <= 25; ++k) print_at(k, 1, "row " + std::to_string(k));
        keys.beeps = 0;
        // No Enter is typed here, so the other rows are compared before a line end could scroll
        // them.
        keys.type(std::string(100, 'x') + "{BS}y");
        locate(r, 1);
        run([] { input_line("FILE TO LOAD: "); });
        EXPECT_EQ(row(r), "FILE TO LOAD: " + kept + " ") << r;
        for (int k = 1; k <= 25; ++k) {
            if (k != r) {
                EXPECT_EQ(trimmed_row(k), "row " + std::to_string(k)) << r << " " << k;
            }
        }
        EXPECT_EQ(keys.beeps, 35) << r;
    }
    std::string line;
    keys.type(std::string(100, 'x') + "{BS}y{CR}");
    locate(10, 1);
    run([&] { line = input_line("FILE TO LOAD: "); });
    EXPECT_EQ(line, kept);
    std::string note;
    // input_text is limited by its argument and not by the row: 240 of the 300 characters are
    // kept.
    keys.type(std::string(300, 'n') + "{CR}");
    locate(3, 1);
    run([&] { note = input_text(240); });
    EXPECT_EQ(note, std::string(240, 'n'));
}

// The x ends the wait, but the earlier "W" must still be there for the caller.
TEST_F(Screen, StrikeAnyKeyKeepsTheKeyText) {
    console_state().key_text = "W";
    keys.type("x");
    run([] { strike_any_key(); });
    EXPECT_EQ(text_at(25, 32, 16), "Strike any key !");
    EXPECT_EQ(console_state().key_text, "W");
}

// The order matters: the tones are counted before the other reports run, and the blank row 24
// shows that the printer report removed the file error's text.
TEST_F(Screen, FailureReportsUseTheirRowsAndTones) {
    report_file_error();
    EXPECT_EQ(text_at(24, 15, 5), "Error");
    EXPECT_TRUE(cell(24, 15).blink);
    EXPECT_EQ(current_fg(), 14);
    EXPECT_EQ(keys.tones, 51);
    report_printer_error();
    EXPECT_EQ(trimmed_row(24), "");
    report_disk_read_error();
    EXPECT_EQ(text_at(25, 32, 15), "Disk Read Error");
}

} // namespace
