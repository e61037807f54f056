// The bytes that bring a terminal from the 80x25 screen it shows to the next one:
// only the cells that changed, the cheapest cursor moves, colour and attribute
// changes only where the look changes, and no return to normal colours after an
// update. The terminal's own sequences come from outside (its terminfo entry), so
// this is plain computation.
#pragma once

#include "platform/platform.h"

#include <functional>
#include <string>

namespace platform::os {

// A terminal's sequences: fixed ones (empty when it has none) and those that take
// numbers (rows and columns from 0, curses colour numbers).
struct TerminalSequences {
    std::string clear, clear_to_end_of_line, step_left, line_start, step_down;
    std::string normal, bold, blink, reverse;
    std::function<std::string(int, int)> move_to;
    std::function<std::string(int)> column, foreground, background;
    int colours = 0;                // below 8: monochrome
    bool back_colour_erase = false; // a clear paints the current background
    bool last_cell_scrolls = false; // writing the bottom right cell scrolls
};

// How a cell looks on the terminal: colour numbers (-1 the terminal's own) and attributes.
struct Look {
    int fg = -1, bg = -1;
    bool bold = false, blink = false, reverse = false;
    bool operator==(const Look &) const = default;
};

// Code page 437 to Unicode for the characters the screens draw.
wchar_t unicode_of(unsigned char ch);

// What the terminal shows as far as the program knows: its cells, its cursor and
// the look it writes in (each of them possibly unknown).
struct ScreenPainter {
    TerminalSequences sequences;
    Cells shown{};
    bool shown_valid = false;
    int row = -1, col = -1; // the terminal's cursor; -1 not known
    Look look{};
    bool look_known = false;
    std::string out; // the bytes of the update being made

    // Appends to out what turns the screen shown into cells with the cursor at
    // (cursor_row, cursor_col), counted from 1; leaves the look of the cell
    // under the cursor set, so that a key typed there needs no colour change.
    void paint(const Cells &cells, int cursor_row, int cursor_col);
    // Forgets the screen, the cursor and the look (another program has had the terminal).
    void forget();
    Look look_of(const Cell &cell) const;

  private:
    void set_look(const Look &wanted);
    void move(int to_row, int to_col);
    void put_cell(int r, int c, const Cell &cell);
    int blank_tail(const Cells &cells, int r) const;
    bool clears_rest_of_row(const Cells &cells, int r, int c, int tail);
    void clear_screen();
};

} // namespace platform::os
