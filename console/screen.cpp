#include "console/screen.h"

#include "platform/module_state.h"

#include <algorithm>

namespace {

constexpr int scroll_bottom = 24;

// The screen in memory, its cursor and colours. File-local: every layer above
// reaches them only through the screen routines of this file.
platform::Cells cells;
int row = 1;
int col = 1;
int fg = 7;
int bg = 0;

const platform::StateReset state_reset{[] {
    fg = 7;
    bg = 0;
    clear_screen();
}};

platform::Cell blank_cell() {
    platform::Cell cell;
    cell.fg = static_cast<unsigned char>(fg & 15);
    cell.bg = static_cast<unsigned char>(bg & 15);
    cell.blink = fg >= 16;
    return cell;
}

// Rows 1-24 move up by one; row 24 becomes blank in the current colours.
void scroll_up() {
    for (int r = 0; r < scroll_bottom - 1; ++r) cells[r] = cells[r + 1];
    cells[scroll_bottom - 1].fill(blank_cell());
}

void next_row() {
    col = 1;
    if (row >= scroll_bottom) {
        scroll_up();
        row = scroll_bottom;
    } else {
        ++row;
    }
}

// True when the character filled column 80 and the cursor wrapped.
bool put_char(unsigned char ch) {
    platform::Cell cell = blank_cell();
    cell.ch = ch;
    cells[row - 1][col - 1] = cell;
    if (++col <= platform::screen_cols) return false;
    next_row();
    return true;
}

} // namespace

void clear_screen() {
    for (auto &r : cells) r.fill(blank_cell());
    row = col = 1;
}

void locate(int r, int c) {
    row = std::clamp(r, 1, platform::screen_rows);
    col = std::clamp(c, 1, platform::screen_cols);
}

void set_colours(int f, int b) {
    fg = f;
    bg = b;
}

void set_foreground(int f) {
    fg = f;
}

void print_text(const std::string &text) {
    for (char ch : text) put_char(static_cast<unsigned char>(ch));
}

// A line that ends exactly at column 80 has already moved to the next row.
void print_line(const std::string &text) {
    bool wrapped = false;
    for (char ch : text) wrapped = put_char(static_cast<unsigned char>(ch));
    if (!wrapped) next_row();
}

void print_at(int r, int c, const std::string &text) {
    locate(r, c);
    print_text(text);
}

int cursor_row() {
    return row;
}
int cursor_col() {
    return col;
}
int current_fg() {
    return fg;
}

void refresh_screen() {
    if (platform::backend) platform::backend->show(cells, row, col);
}

const platform::Cells &screen_cells() {
    return cells;
}

RowCells row_cells(int r) {
    return cells[std::clamp(r, 1, platform::screen_rows) - 1];
}

void restore_row(int r, const RowCells &kept) {
    cells[std::clamp(r, 1, platform::screen_rows) - 1] = kept;
}

std::string screen_row_text(int r) {
    std::string text;
    for (const auto &cell : cells[r - 1]) text += static_cast<char>(cell.ch);
    return text;
}
