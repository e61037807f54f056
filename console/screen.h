// The 80x25 text screen held in memory, as the PC text console behaves: a cursor,
// current colours, wrap past column 80, and scrolling of rows 1-24 (row 25 never
// scrolls). Rows and columns are 1-based. Text is code page 437 bytes.
#pragma once

#include "platform/platform.h"

#include <array>
#include <string>

// Clears every cell to a blank in the current colours; cursor to row 1, column 1.
void clear_screen();
// Moves the cursor; rows 1-25, columns 1-80 (out of range values are clamped).
void locate(int row, int col);
// Sets the current colours; a foreground of 16-31 is colour - 16, blinking.
void set_colours(int fg, int bg);
// Sets only the foreground, keeping the background.
void set_foreground(int fg);
// Prints text at the cursor without a line feed; the cursor ends after it.
void print_text(const std::string &text);
// Prints text at the cursor, then moves to column 1 of the next row (scrolling on row 24).
void print_line(const std::string &text = "");
// locate + print_text.
void print_at(int row, int col, const std::string &text);

int cursor_row();
int cursor_col();
int current_fg();

// Hands the screen to the backend to be shown (the key polls do this themselves).
void refresh_screen();

// The cells of one row, kept while a note stands over them and then put back.
using RowCells = std::array<platform::Cell, platform::screen_cols>;
RowCells row_cells(int row);
void restore_row(int row, const RowCells &kept);

// Read-back for tests and for the backend.
const platform::Cells &screen_cells();
// The 80 characters of a row, as stored (code page 437 bytes).
std::string screen_row_text(int row);
