#include "platform/os/screen_painter.h"

#include <algorithm>

namespace platform::os {

namespace {

// Marks a cell the terminal may show anything in: no cell of a screen equals it.
constexpr Cell unknown_cell{0, 0xFF, 0xFF, true};
// The screens' normal text, white on blue: what a cleared screen is painted in.
constexpr Cell normal_blank{' ', 15, 1, false};

// PC palette index (0-15) to curses colour number.
int curses_colour(int pc, int colours) {
    static const int map[8] = {0, 4, 2, 6,
                               1, 5, 3, 7}; // black blue green cyan red magenta brown white
    return map[pc & 7] + ((pc & 8) && colours >= 16 ? 8 : 0);
}

// A character's UTF-8 form, which every terminal of the program speaks.
std::string glyph(unsigned char ch) {
    const auto u = static_cast<unsigned>(unicode_of(ch));
    if (u < 0x80) return std::string(1, static_cast<char>(u));
    if (u < 0x800) return {static_cast<char>(0xC0 | u >> 6), static_cast<char>(0x80 | (u & 0x3F))};
    return {static_cast<char>(0xE0 | u >> 12), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
            static_cast<char>(0x80 | (u & 0x3F))};
}

bool is_blank(const Cell &cell) {
    return unicode_of(cell.ch) == L' ';
}

} // namespace

wchar_t unicode_of(unsigned char ch) {
    static const wchar_t upper[128] = {
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
        0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
        0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
        0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
        0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
        0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
        0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
        0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
        0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
        0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
        0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
    if (ch >= 128) return upper[ch - 128];
    switch (ch) {
    case 16: return 0x25BA;
    case 17: return 0x25C4;
    case 24: return 0x2191;
    case 25: return 0x2193;
    case 26: return 0x2192;
    case 27: return 0x2190;
    case 30: return 0x25B2;
    case 31: return 0x25BC;
    default: return ch < 32 || ch == 127 ? L' ' : static_cast<wchar_t>(ch);
    }
}

// Colours where the terminal has them (bright foregrounds in bold on an 8-colour
// one); on a monochrome terminal a cell on a background other than the screen's
// own black or blue (bars, boxes, titles) is in reverse video.
Look ScreenPainter::look_of(const Cell &cell) const {
    Look look;
    const int fg = cell.fg & 15, bg = cell.bg & 15, colours = sequences.colours;
    look.blink = cell.blink;
    if (colours < 8) {
        look.reverse = bg != 0 && bg != 1;
        return look;
    }
    look.bold = colours < 16 && (fg & 8);
    look.fg = curses_colour(colours < 16 ? fg & 7 : fg, colours);
    look.bg = curses_colour(colours < 16 ? bg & 7 : bg, colours);
    return look;
}

// Turning an attribute off takes the return to normal, then what stays on.
void ScreenPainter::set_look(const Look &wanted) {
    if (look_known && look == wanted) return;
    Look had = look;
    if (!look_known || (had.bold && !wanted.bold) || (had.blink && !wanted.blink) ||
        (had.reverse && !wanted.reverse)) {
        out += sequences.normal;
        had = Look{};
    }
    if (wanted.bold && !had.bold) out += sequences.bold;
    if (wanted.blink && !had.blink) out += sequences.blink;
    if (wanted.reverse && !had.reverse) out += sequences.reverse;
    if (wanted.fg != had.fg) out += sequences.foreground(wanted.fg);
    if (wanted.bg != had.bg) out += sequences.background(wanted.bg);
    look = wanted;
    look_known = true;
}

// The shortest way there: nothing, one step left, writing again the unchanged
// cells in between (in the look already set), the column alone, the start of the
// next row, or the full move.
void ScreenPainter::move(int to_row, int to_col) {
    if (row == to_row && col == to_col) return;
    std::string best = sequences.move_to(to_row, to_col);
    if (row == to_row && col >= 0) {
        auto consider = [&best](const std::string &way) {
            if (!way.empty() && way.size() < best.size()) best = way;
        };
        if (sequences.column) consider(sequences.column(to_col));
        if (to_col == col - 1) consider(sequences.step_left);
        std::string again;
        for (int c = col; c < to_col && again.size() < best.size(); ++c) {
            if (shown[row][c] == unknown_cell || look_of(shown[row][c]) != look) {
                again.clear();
                break;
            }
            again += glyph(shown[row][c].ch);
        }
        consider(again);
    }
    if (row >= 0 && col >= 0 && to_row == row + 1 && to_col == 0 && !sequences.step_down.empty())
        best = std::min(
            best, (col == 0 ? "" : sequences.line_start) + sequences.step_down,
            [](const std::string &a, const std::string &b) { return a.size() < b.size(); });
    out += best;
    row = to_row;
    col = to_col;
}

void ScreenPainter::put_cell(int r, int c, const Cell &cell) {
    shown[r][c] = cell;
    if (sequences.last_cell_scrolls && r == screen_rows - 1 && c == screen_cols - 1) return;
    move(r, c);
    set_look(look_of(cell));
    out += glyph(cell.ch);
    // Past the last column the cursor waits at the margin, differently on each terminal.
    col = c + 1 < screen_cols ? c + 1 : -1;
    if (col < 0) row = -1;
}

// Where the blanks that end row r in one look begin (screen_cols when it ends in
// another character).
int ScreenPainter::blank_tail(const Cells &cells, int r) const {
    const Cell &last = cells[r][screen_cols - 1];
    if (!is_blank(last)) return screen_cols;
    const Look tail_look = look_of(last);
    int c = screen_cols - 1;
    while (c > 0 && is_blank(cells[r][c - 1]) && look_of(cells[r][c - 1]) == tail_look) --c;
    return c;
}

// Blanks to the end of the row, all in one look (from column tail on), go with one
// clear to the end of the line where that paints them (not in reverse video).
bool ScreenPainter::clears_rest_of_row(const Cells &cells, int r, int c, int tail) {
    if (c < tail) return false;
    const Look wanted = look_of(cells[r][c]);
    if (sequences.clear_to_end_of_line.empty() || wanted.reverse ||
        !(sequences.back_colour_erase || sequences.colours < 8) || screen_cols - c < 4)
        return false;
    move(r, c);
    set_look(wanted);
    out += sequences.clear_to_end_of_line;
    for (int i = c; i < screen_cols; ++i) shown[r][i] = cells[r][i];
    return true;
}

// A screen not known starts from a clear one, in the normal colours where the
// clear paints them; elsewhere every cell is drawn.
void ScreenPainter::clear_screen() {
    set_look(look_of(normal_blank));
    out += sequences.clear;
    row = col = 0;
    const bool painted = sequences.back_colour_erase || sequences.colours < 8;
    for (auto &cells_of_row : shown) cells_of_row.fill(painted ? normal_blank : unknown_cell);
    shown_valid = true;
}

void ScreenPainter::paint(const Cells &cells, int cursor_row, int cursor_col) {
    if (!shown_valid) clear_screen();
    for (int r = 0; r < screen_rows; ++r) {
        int tail = -1; // found at the row's first change
        for (int c = 0; c < screen_cols; ++c) {
            if (cells[r][c] == shown[r][c]) continue;
            if (tail < 0) tail = blank_tail(cells, r);
            if (clears_rest_of_row(cells, r, c, tail)) break;
            put_cell(r, c, cells[r][c]);
        }
    }
    const int r = std::clamp(cursor_row, 1, screen_rows) - 1;
    const int c = std::clamp(cursor_col, 1, screen_cols) - 1;
    move(r, c);
    set_look(look_of(cells[r][c]));
}

void ScreenPainter::forget() {
    shown_valid = false;
    look_known = false;
    row = col = -1;
}

} // namespace platform::os
