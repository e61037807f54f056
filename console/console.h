// Console and keyboard conventions shared by every screen: key waits, answers,
// the message rows 23-25, hints, tones, failure reports and the colour table.
#pragma once

#include "console/screen.h"

#include <string>

// Colour pairs (foreground, background) of the screens.
struct ColourPair {
    int fg;
    int bg;
};
namespace colours {
constexpr ColourPair normal{15, 1};       // menus, lists, entry screens
constexpr ColourPair title{14, 4};        // titles and confirmation questions
constexpr ColourPair banner{10, 4};       // banner, help title, delete prompt
constexpr ColourPair panel{15, 4};        // menu panel, highlighted blocks
constexpr ColourPair note{11, 1};         // start-up, set-up file error, notes
constexpr ColourPair report_row{15, 2};   // "{P}" rows of the list
constexpr ColourPair slowdown_row{15, 5}; // "[S]" rows of the list
constexpr ColourPair setup_label{1, 3};
constexpr ColourPair setup_value{0, 3};
constexpr ColourPair setup_question{14, 3};
constexpr ColourPair listing{11, 9};
constexpr int blinking_yellow = 30;
constexpr int blinking_light_cyan = 27;
} // namespace colours
void set_colours(ColourPair pair);

// The console's key and hint state.
struct ConsoleState {
    std::string key_text;  // the last key or short answer
    std::string hint_text; // the input hint of row 24
    // Keys put by type_ahead for the next program started (at most 15).
    std::string type_ahead_keys;
};
ConsoleState &console_state();

// Shared console texts.
extern const std::string blank_line;         // 79 blanks
extern const std::string rule_line;          // 80 "="
extern const std::string printer_error_text; // "Printer Error"
extern const std::string error_text;         // "Error"

// Auto-track: whether it is on and whether the menus' key wait redraws the track
// status (through track_display(), once per change of the clock's minute).
// track_minute is the minute of the clock seen at the last poll (the menu sets it
// when it draws the panel).
struct AutoTrack {
    int auto_track = 0;
    int track_refresh = 0;
    int track_minute = -1;
};
AutoTrack &auto_track_state();

// Thrown to end the program after the quit confirmation or a fatal start-up error.
struct ProgramExit {
    int status = 0;
};
[[noreturn]] void end_program(int status = 0);

// The console's part of a new voyage: auto-track off, no key answer.
void reset_console_for_new_voyage();

// One poll of the keyboard, the screen shown first: the key (or 0 + scan code), or
// "" when none came by the clock's next whole second.
std::string poll_key_text();
// The key already waiting, as poll_key_text, without waiting for one: for loops
// paced by something else (tones, lines of a listing).
std::string waiting_key_text();
void wait_key();
void upcase_key();
// The key wait of the menus: every poll writes the clock's date and time on row 2.
void menu_wait_key();
// Waits until key_text is "Y" or "N"; every other key is ignored.
void wait_yes_no();
// Reads a typed line at the cursor with echo; prompt printed first, "? " after it
// when prompt_mark. Enter moves to column 1 of the next row. A comma, and each
// character of also_refused, is refused with a beep and not taken, and so is a
// character once the line has reached column 79: a typed line never runs past
// its row.
std::string input_line(const std::string &prompt = "", bool prompt_mark = false,
                       const std::string &also_refused = "");
// The same for a text of up to most characters that may run over several rows.
std::string input_text(std::size_t most);

// A screen of its own: the screen cleared, title (yellow on red) at row 1, column
// col, the cursor at column 1 of row 2.
void show_screen_title(int col, const std::string &title);

void clear_row_23();
void clear_row_24();
void clear_rows_23_24();
void show_hint();
void show_no_comma_hint();
void show_both_digits_hint();
void strike_any_key();
// Keeps a message on the screen readable before its row is cleared: waits until a
// key is struck (the key is dropped) or about 2 seconds have passed.
void hold_message();
void beep();
void error_tone();
void type_ahead(const std::string &text);

// The clock as ‹MM-DD-YYYY› and ‹HH:MM:SS›.
std::string date_text();
std::string time_text();
void show_date_time();

// Failure reports.
void report_file_error();      // "Error" at 24,15 blinking, then foreground 14, error tone
void report_disk_read_error(); // "Disk Read Error" at 25,32, error tone
void report_printer_error();   // printer_error_text at 24,33, error tone, row 24 cleared
// One print job of text, "Printing..." shown on row 24 while the spooler runs (the
// row is put back afterwards); a failed job is reported with report_printer_error.
void print_job_shown(const std::string &text);
// "Disk drive error" at 24,32 and the reason centred on row 25, error tone, row 24
// cleared (the reason stays).
void report_email_error(const std::string &reason);
// A file that another program is writing at this moment: file_in_use_text at
// row, column 13 (the row cleared first), and the error tone.
extern const char *const file_in_use_text;
void report_file_in_use(int row);
// A program that could not be started: "Cannot start " + what centred on row 24,
// the error tone, then "Strike any key !" and a key.
void report_start_error(const std::string &what);
