// The bytes sent to the terminal for a screen update, with xterm's sequences.
#include "platform/os/screen_painter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Cell;
using platform::Cells;
using platform::os::ScreenPainter;
using platform::os::TerminalSequences;

std::string csi(const std::string &rest) {
    return "\033[" + rest;
}

// The table is the same for each colour count except for the colours field and back_colour_erase,
// so a test picks 0, 8 or 16 to choose how the painter must express a cell's look.
TerminalSequences xterm(int colours) {
    TerminalSequences s;
    // 2J erases without moving the cursor, so H goes first and the cursor is known to be at the
    // top left afterwards.
    s.clear = csi("H") + csi("2J");
    s.clear_to_end_of_line = csi("K");
    s.step_left = "\b";
    s.line_start = "\r";
    s.step_down = "\n";
    s.normal = csi("m");
    s.bold = csi("1m");
    s.blink = csi("5m");
    s.reverse = csi("7m");
    // Rows and columns arrive counted from 0, while the terminal counts from 1: (1, 4) gives 2;5H.
    s.move_to = [](int r, int c) {
        return csi(std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H");
    };
    s.column = [](int c) { return csi(std::to_string(c + 1) + "G"); };
    // Numbers 8 to 15 use the bright codes: 15 gives 97m here, and 12 gives 104m as a background.
    s.foreground = [](int n) { return csi((n < 8 ? "3" : "9") + std::to_string(n % 8) + "m"); };
    s.background = [](int n) { return csi((n < 8 ? "4" : "10") + std::to_string(n % 8) + "m"); };
    s.colours = colours;
    s.back_colour_erase = colours >= 8;
    return s;
}

Cells blank_screen() {
    Cells cells;
    for (auto &row : cells) row.fill(Cell{' ', 15, 1, false});
    return cells;
}

void write_text(Cells &cells, int row, int col, const std::string &text, int fg, int bg) {
    // Row and col count from 1. The cast keeps code page 437 bytes above 0x7F from turning
    // negative where char is signed.
    for (char ch : text)
        cells[row - 1][col++ - 1] =
            Cell{static_cast<unsigned char>(ch), static_cast<unsigned char>(fg),
                 static_cast<unsigned char>(bg), false};
}

// Paints and returns the bytes of that update.
std::string update(ScreenPainter &painter, const Cells &cells, int row, int col) {
    painter.paint(cells, row, col);
    std::string out;
    // The swap empties painter.out, so the next update returns only its own bytes.
    out.swap(painter.out);
    return out;
}

TEST(ScreenPainter, FirstScreenClearsInNormalColoursThenOnlyChangesGoOut) {
    ScreenPainter painter;
    painter.sequences = xterm(16);
    Cells cells = blank_screen();
    write_text(cells, 2, 5, "12-25-2026", 15, 1);
    // Ten characters from column 5 leave the cursor at column 15, where it is wanted, so no move
    // follows the text. PC blue is 1 but the terminal's is 4, hence 44m.
    EXPECT_EQ(update(painter, cells, 2, 15), csi("m") + csi("97m") + csi("44m") + csi("H") +
                                                 csi("2J") + csi("2;5H") + "12-25-2026");
    EXPECT_EQ(update(painter, cells, 2, 15), "");
    write_text(cells, 2, 14, "7", 15, 1);
    EXPECT_EQ(update(painter, cells, 2, 15), "\b7") << "one step back, the digit";
}

TEST(ScreenPainter, KeysTypedInAFieldColourAreOneByteEachAfterAClockTick) {
    ScreenPainter painter;
    painter.sequences = xterm(16);
    Cells cells = blank_screen();
    write_text(cells, 23, 1, "FILE TO LOAD:", 14, 9);
    write_text(cells, 23, 14, std::string(66, ' '), 11, 9);
    update(painter, cells, 23, 15);
    for (const char *key : {"A", "T", "L"}) {
        // painter.col counts from 0: with the cursor at column 15 it is 14, so the key lands at 15
        // and the cursor is then asked for at 16.
        write_text(cells, 23, painter.col + 1, key, 11, 9);
        EXPECT_EQ(update(painter, cells, 23, painter.col + 2), key);
    }
    // The clock is drawn in other colours, so the painter must end this update with those of the
    // cell under the cursor, or the next key would need colour codes before it.
    write_text(cells, 2, 66, "9", 15, 1); // the clock's second
    update(painter, cells, 23, 18);
    write_text(cells, 23, 18, "A", 11, 9);
    EXPECT_EQ(update(painter, cells, 23, 19), "A") << "the field's colours were set back";
}

TEST(ScreenPainter, AttributesFollowTheTerminalsColours) {
    struct Case {
        int colours;
        Cell cell;
        std::string drawn;
    } cases[] = {
        {16, {'X', 14, 4, false}, csi("93m") + csi("41m") + "X"},
        {8, {'X', 14, 4, false}, csi("33m") + csi("41m") + "X"}, // bold is on already
        {8, {'X', 7, 4, true}, csi("m") + csi("5m") + csi("37m") + csi("41m") + "X"},
        {0, {'X', 14, 4, false}, csi("7m") + "X"},
        {0, {'X', 14, 1, false}, "X"},
    };
    // The blank screen is painted first, so bright white on blue is already set and only the
    // difference is expected. Just the start is compared, because the cursor's return to column 1
    // follows the character.
    for (const Case &c : cases) {
        ScreenPainter painter;
        painter.sequences = xterm(c.colours);
        Cells cells = blank_screen();
        update(painter, cells, 1, 1);
        cells[0][0] = c.cell;
        const std::string out = update(painter, cells, 1, 1);
        EXPECT_EQ(out.substr(0, c.drawn.size()), c.drawn) << c.colours << " colours";
    }
}

TEST(ScreenPainter, TurningAnAttributeOffReturnsToNormalAndSetsTheColoursAgain) {
    ScreenPainter painter;
    painter.sequences = xterm(8);
    Cells cells = blank_screen(); // bold white on blue on 8 colours
    update(painter, cells, 1, 3);
    write_text(cells, 1, 1, "ab", 7, 1);
    // Bold can only be dropped by the normal sequence, which loses the colours too. The cell at
    // column 3 is colour 15, which on 8 colours is 7 plus bold, so 1m alone restores it.
    EXPECT_EQ(update(painter, cells, 1, 3),
              csi("1G") + csi("m") + csi("37m") + csi("44m") + "ab" + csi("1m"))
        << "the normal text under the cursor is bold again";
}

TEST(ScreenPainter, BlankRowEndsAreClearedAndCodePage437GoesOutAsUtf8) {
    ScreenPainter painter;
    painter.sequences = xterm(16);
    Cells cells = blank_screen();
    write_text(cells, 5, 1, "\xC9\xCD", 15, 1);
    write_text(cells, 6, 1, std::string(80, 'x'), 15, 1);
    update(painter, cells, 1, 1);
    write_text(cells, 6, 1, std::string(80, ' '), 15, 4);
    // K fills with the current background, so 41m must come before it. The cursor then returns to
    // a blue cell, which needs 44m.
    EXPECT_EQ(update(painter, cells, 1, 1),
              csi("6;1H") + csi("41m") + csi("K") + csi("1;1H") + csi("44m"));
    // The first painter already sent row 5 in an update whose bytes were dropped; a new one has no
    // earlier screen and sends it again.
    ScreenPainter fresh;
    fresh.sequences = xterm(16);
    EXPECT_NE(update(fresh, cells, 1, 1).find(csi("5;1H") + "\u2554\u2550"), std::string::npos);
}

// Only the blanks that end a row in one look go with a clear to the end of the
// line: those in another look before them are written, and a row that ends in a
// character has none.
TEST(ScreenPainter, OnlyTheLastRunOfBlanksInOneLookIsCleared) {
    ScreenPainter painter;
    painter.sequences = xterm(16);
    Cells cells = blank_screen();
    update(painter, cells, 1, 1);
    write_text(cells, 6, 1, std::string(40, ' '), 15, 4);
    write_text(cells, 6, 41, std::string(40, ' '), 15, 2);
    write_text(cells, 7, 1, std::string(79, ' ') + "x", 15, 4);
    // K leaves the cursor at column 41, so a carriage return and line feed reach the start of row
    // 7. That row's x in column 80 forces its 79 blanks to be written out.
    EXPECT_EQ(update(painter, cells, 1, 1),
              csi("6;1H") + csi("41m") + std::string(40, ' ') + csi("42m") + csi("K") + "\r\n" +
                  csi("41m") + std::string(79, ' ') + "x" + csi("1;1H") + csi("44m"));
}

} // namespace
