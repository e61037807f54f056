/*
 * Turns the backend's raw keys and clock into the key waits, typed lines and message rows of the
 * screens. Keys pass from the backend through key_text_of into short texts, which the waits leave
 * in the shared console state and the line reader collects and echoes itself. Polling refreshes
 * the screen first, so what was printed before a wait is visible during it. Failure reports write
 * on the bottom rows and sound the error tone; some then clear their row, others leave the message
 * standing.
 */
#include "console/console.h"

#include "console/track_display.h"
#include "platform/module_state.h"

// One short of the screen's width: a blank in column 80 would wrap the cursor to the next row.
// Rows cleared with it therefore keep whatever stands in column 80.
const std::string blank_line(79, ' ');
const std::string rule_line(80, '=');
const std::string printer_error_text = "Printer Error";
const std::string error_text = "Error";

ConsoleState &console_state() {
    // Built on first use, so it is ready even for code that runs before main.
    static ConsoleState state;
    return state;
}

AutoTrack &auto_track_state() {
    static AutoTrack state;
    return state;
}

namespace {
// The track status display above the console; set by start-up, kept apart by
// the state reset of each test.
TrackDisplay *installed_track_display = nullptr;
} // namespace

TrackDisplay *track_display() {
    return installed_track_display;
}

void install_track_display(TrackDisplay *display) {
    installed_track_display = display;
}

namespace {
constexpr char enter_key = 13;
constexpr char backspace_key = 8;

const platform::StateReset state_reset{[] {
    console_state() = {};
    auto_track_state() = {};
    installed_track_display = nullptr;
}};

// Takes the last two digits of a value that is not negative: 7 gives "07", and 2026 gives "26",
// which lets date_text_of pass the whole year for its second half.
std::string two_digits(int value) {
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::string date_text_of(const platform::DateTime &t) {
    return two_digits(t.month) + "-" + two_digits(t.day) + "-" + two_digits(t.year / 100) +
           two_digits(t.year);
}

std::string time_text_of(const platform::DateTime &t) {
    return two_digits(t.hour) + ":" + two_digits(t.minute) + ":" + two_digits(t.second);
}
} // namespace

void set_colours(ColourPair pair) {
    set_colours(pair.fg, pair.bg);
}

void end_program(int status) {
    // Thrown rather than exiting at once, so the destructors of the callers run on the way out.
    throw ProgramExit{status};
}

namespace {
// The key poll gives as a text: one character, 0 and the scan code of an extended
// key, or "" when none came.
std::string key_text_of(int key) {
    if (key < 0) return "";
    if (key != 0) return std::string(1, static_cast<char>(key));
    // An extended key arrives as 0 and then its scan code, so a second poll fetches the rest. If
    // none comes, 0 takes its place and the text still has two characters, distinct from the empty
    // text for no key.
    int scan = platform::backend->poll_key();
    return std::string(1, '\0') + static_cast<char>(scan < 0 ? 0 : scan);
}
} // namespace

std::string poll_key_text() {
    refresh_screen();
    return key_text_of(platform::backend->poll_key());
}

std::string waiting_key_text() {
    refresh_screen();
    return key_text_of(platform::backend->key_waiting());
}

void wait_key() {
    do console_state().key_text = poll_key_text();
    while (console_state().key_text.empty());
    upcase_key();
}

void upcase_key() {
    std::string &key = console_state().key_text;
    // Extended keys start with 0 and so pass unchanged; otherwise a scan code could be mistaken
    // for a letter.
    if (!key.empty() && key[0] >= 'a' && key[0] <= 'z')
        key = std::string(1, static_cast<char>(key[0] - 'a' + 'A'));
}

void menu_wait_key() {
    set_colours(colours::normal);
    do {
        console_state().key_text = poll_key_text();
        // Date and time from one reading, so that midnight never pairs the new
        // time with the old date.
        platform::DateTime now = platform::backend->now();
        print_at(2, 5, date_text_of(now));
        print_at(2, 66, time_text_of(now));
        AutoTrack &track = auto_track_state();
        // Redraws once when the minute differs from the last poll's, so several polls within one
        // minute cost one redraw at most.
        if (track.auto_track == 1 && track.track_refresh == 1 && track_display() &&
            now.minute != track.track_minute) {
            set_colours(colours::panel);
            track_display()->redraw();
            set_colours(colours::normal);
        }
        // Noted even while auto-track is off, so switching it on does not by itself count as a
        // change of minute.
        track.track_minute = now.minute;
    } while (console_state().key_text.empty());
    upcase_key();
}

void wait_yes_no() {
    do wait_key();
    while (console_state().key_text != "Y" && console_state().key_text != "N");
}

namespace {
// Moves the cursor one cell back, across a wrap.
void cursor_back() {
    if (cursor_col() > 1)
        locate(cursor_row(), cursor_col() - 1);
    else if (cursor_row() > 1)
        locate(cursor_row() - 1, platform::screen_cols);
}

// Reads typed keys into a line while room(line) allows one more character; a
// comma and the characters of refused beep and are not taken.
template <typename Room> std::string read_line(Room room, const std::string &refused = "") {
    std::string line;
    for (;;) {
        std::string key = poll_key_text();
        // No key and extended keys are both skipped here, so arrow and function keys neither beep
        // nor enter the line.
        if (key.empty() || key[0] == '\0') continue;
        char ch = key[0];
        if (ch == enter_key) break;
        // Some terminals send 127 for the backspace key, so both codes delete.
        if (ch == backspace_key || ch == 127) {
            if (line.empty()) continue;
            line.pop_back();
            cursor_back();
            // Printing the blank moves the cursor on, so its place is kept and restored; the next
            // character then lands on the erased cell.
            int r = cursor_row(), c = cursor_col();
            print_text(" ");
            locate(r, c);
        } else if (ch == ',' || refused.find(ch) != std::string::npos) {
            beep();
        } else if (static_cast<unsigned char>(ch) >= 32) {
            // The test comes before the character is added: with a limit of 3, a line of 2 still
            // takes one more and a line of 3 beeps.
            if (!room(line)) {
                beep();
                continue;
            }
            line += ch;
            print_text(std::string(1, ch));
        }
    }
    print_line();
    return line;
}
} // namespace

std::string input_line(const std::string &prompt, bool prompt_mark,
                       const std::string &also_refused) {
    print_text(prompt);
    // The room is measured by the cursor, not the line's length, so a longer prompt leaves fewer
    // characters to type.
    if (prompt_mark) print_text("? ");
    // Column 80 stays free: a character there would wrap the cursor to the next row.
    return read_line([](const std::string &) { return cursor_col() < platform::screen_cols; },
                     also_refused);
}

std::string input_text(std::size_t most) {
    return read_line([most](const std::string &line) { return line.size() < most; });
}

void show_screen_title(int col, const std::string &title) {
    clear_screen();
    set_colours(colours::title);
    print_at(1, col, title);
    set_colours(colours::normal);
    print_line();
}

void clear_row_23() {
    print_at(23, 1, blank_line);
}
void clear_row_24() {
    print_at(24, 1, blank_line);
}
void clear_rows_23_24() {
    clear_row_23();
    clear_row_24();
}

void show_hint() {
    int r = cursor_row();
    print_at(24, 28, console_state().hint_text);
    locate(r, 1);
}

void show_no_comma_hint() {
    console_state().hint_text = "* Do not enter commas (,)";
    show_hint();
}

void show_both_digits_hint() {
    console_state().hint_text = " PLEASE ENTER BOTH DIGITS ";
    show_hint();
}

void strike_any_key() {
    print_at(25, 32, "Strike any key !");
    while (poll_key_text().empty()) {
    }
}

namespace {
constexpr int message_hold_seconds = 2;

// Seconds counted with the day of the month, so a wait across midnight within a month still
// measures correctly; month and year are left out. Day 1 at 00:00:10 gives 86410.
long seconds_of_month(const platform::DateTime &t) {
    return ((t.day * 24L + t.hour) * 60 + t.minute) * 60 + t.second;
}
} // namespace

void hold_message() {
    const long start = seconds_of_month(platform::backend->now());
    for (;;) {
        // The poll comes before the clock check, so a key already typed ends the wait at once and
        // is lost to the next question.
        if (!poll_key_text().empty()) return;
        const long passed = seconds_of_month(platform::backend->now()) - start;
        // A clock moved back (or into a new month) ends the wait as well.
        if (passed >= message_hold_seconds || passed < 0) return;
    }
}

void beep() {
    // The screen is brought up to date first, so the sound does not come before the message it
    // belongs to.
    refresh_screen();
    platform::backend->beep();
}

void error_tone() {
    refresh_screen();
    for (int i = 0; i < 51; ++i) platform::backend->tone(400, 1);
}

void type_ahead(const std::string &text) {
    // At most 15 keys are kept; a longer text loses its end, and a new call replaces the earlier
    // keys.
    console_state().type_ahead_keys = text.substr(0, 15);
}

std::string date_text() {
    return date_text_of(platform::backend->now());
}

std::string time_text() {
    return time_text_of(platform::backend->now());
}

void show_date_time() {
    platform::DateTime now = platform::backend->now();
    print_at(2, 5, date_text_of(now));
    print_at(2, 66, time_text_of(now));
    print_line();
}

void report_file_error() {
    clear_row_24();
    locate(24, 15);
    set_foreground(colours::blinking_yellow);
    print_text(error_text);
    set_foreground(14);
    error_tone();
}

void report_disk_read_error() {
    print_at(25, 32, "Disk Read Error");
    error_tone();
}

void report_printer_error() {
    clear_row_24();
    print_at(24, 33, printer_error_text);
    error_tone();
    clear_row_24();
}

void print_job_shown(const std::string &text) {
    // Row and cursor are saved before the notice overwrites them, so a job can be printed from any
    // screen without redrawing it.
    const RowCells kept = row_cells(24);
    const int r = cursor_row(), c = cursor_col();
    clear_row_24();
    print_at(24, 35, "Printing...");
    refresh_screen();
    const bool printed = platform::backend->print(text);
    restore_row(24, kept);
    locate(r, c);
    // Reported only after the row is restored, since the report uses row 24 itself and leaves it
    // cleared.
    if (!printed) report_printer_error();
}

void report_email_error(const std::string &reason) {
    print_at(24, 32, "Disk drive error");
    print_at(25, 1, blank_line);
    // Cutting to 79 characters keeps the subtraction below from going under zero: 79 characters
    // start at column 1, 20 characters at 61 / 2 = 30.
    const std::string shown = reason.substr(0, platform::screen_cols - 1);
    print_at(25, static_cast<int>(81 - shown.size()) / 2, shown);
    error_tone();
    clear_row_24();
}

const char *const file_in_use_text = "File in use: another program is writing it.  Not saved.";

void report_file_in_use(int row) {
    print_at(row, 1, blank_line);
    print_at(row, 13, file_in_use_text);
    error_tone();
}

void report_start_error(const std::string &what) {
    clear_row_24();
    const std::string text = "Cannot start " + what;
    print_at(24, static_cast<int>(81 - text.size()) / 2, text);
    error_tone();
    strike_any_key();
}

void reset_console_for_new_voyage() {
    // Just the switch goes off; track_refresh and track_minute keep their values, and so do the
    // hint and the type-ahead keys.
    auto_track_state().auto_track = 0;
    console_state().key_text.clear();
}
