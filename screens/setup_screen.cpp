#include "screens/setup_screen.h"

#include "console/console.h"
#include "platform/module_state.h"
#include "sailing/text_forms.h"
#include "setup/setup_record.h"

namespace {

// Set when a field of the set-up record was changed on the screen. File-local: the
// field questions set it and the closing save question reads it, all in this file.
bool setup_changed = false;

const platform::StateReset state_reset{[] { setup_changed = false; }};
const std::string speed_label = "        Prop pitch data: Speed =  ";
const std::string telex_label = "     AMVER Email Telex number(s): ";

struct TextField {
    int row;
    int col;
    const char *label;
    std::string SetupRecord::*value;
};
const TextField text_fields[] = {
    {1, 21, "Company name: ", &SetupRecord::company_name},
    {2, 24, "Ship name: ", &SetupRecord::ship_name},
    {3, 18, "Radio call sign: ", &SetupRecord::call_sign},
    {4, 1, "    Radio coast stations guarded: ", &SetupRecord::coast_stations},
    {5, 1, "Waypoint file default disk drive: ", &SetupRecord::waypoint_drive},
    {6, 1, "AMVER Email drive & subdirectory: ", &SetupRecord::email_dir}};

void label_value(int row, int col, const std::string &label, const std::string &value) {
    set_colours(colours::setup_label);
    print_at(row, col, label);
    set_colours(colours::setup_value);
    print_at(row, 35, value);
}

void show_pitch_row(const SetupRecord &r) {
    label_value(14, 1, speed_label, r.pitch_speed);
    set_colours(colours::setup_label);
    print_text(" kts");
    print_at(14, 49, "@  ");
    set_colours(colours::setup_value);
    print_at(14, 52, r.pitch_rpm);
    set_colours(colours::setup_label);
    print_at(14, 58, "RPM @ zero slip.");
}

void show_schedule(const SetupRecord &r) {
    if (r.diesel_ship == 0) {
        print_at(16, 21, "No slow down schedule for diesel engine");
        locate(17, 1);
        return;
    }
    print_at(16, 30, "SLOW DOWN SCHEDULE");
    int k = 0;
    for (; k <= 5; ++k) {
        bool empty = r.slowdown_rpm[k].empty();
        set_colours(colours::setup_label);
        print_at(17 + k, 20, "Decrease to  ");
        set_colours(colours::setup_value);
        print_text(empty ? "__" : r.slowdown_rpm[k]);
        set_colours(colours::setup_label);
        print_text("  RPM for  ");
        set_colours(colours::setup_value);
        print_text(empty ? "__" : r.slowdown_minutes[k]);
        set_colours(colours::setup_label);
        print_at(17 + k, 50, "minutes");
        if (empty) break;
    }
    locate(18 + std::min(k, 5), 1);
}

void show_setup(const SetupRecord &r) {
    set_colours(colours::setup_label);
    clear_screen();
    for (const auto &f : text_fields) label_value(f.row, f.col, f.label, r.*f.value);
    set_colours(colours::setup_label);
    print_at(7, 1, telex_label);
    set_colours(colours::setup_value);
    for (int i = 0; i <= r.telex_last; ++i) print_at(7 + i, 35, r.telex_numbers[i]);
    show_pitch_row(r);
    set_colours(colours::setup_label);
    show_schedule(r);
    print_text(rule_line);
    set_colours(colours::setup_value);
    print_at(cursor_row(), 23, " Enter or change data (Y/N)? N");
}

// Where the text fields' values start, and how many columns they take (to column 79).
constexpr int value_col = 35;
constexpr int value_width = 45;

// value in a field of width columns from row, col: what is left of an earlier,
// longer value or of a typed answer is blanked.
void show_field(int row, int col, const std::string &value, int width) {
    print_at(row, col, value);
    if (static_cast<int>(value.size()) < width) print_text(std::string(width - value.size(), ' '));
}

// Blanks rows first to last, all 80 columns.
void blank_rows(int first, int last) {
    for (int r = first; r <= last; ++r) {
        print_at(r, 1, blank_line);
        print_text(" ");
    }
}

// Reads a line at row, col. A double quote becomes an apostrophe: the file holds
// its texts between double quotes.
std::string ask_at(int row, int col) {
    locate(row, col);
    return clean_quotes(input_line());
}

void edit_free_texts(SetupRecord &w) {
    for (int n = 0; n < 4; ++n) {
        const TextField &f = text_fields[n];
        print_at(f.row, f.col, f.label);
        print_at(f.row, value_col, w.*f.value);
        std::string answer = ask_at(f.row, value_col);
        if (!answer.empty()) {
            w.*f.value = answer;
            setup_changed = true;
        }
        show_field(f.row, value_col, w.*f.value, value_width);
    }
}

std::string upper_letter(char c) {
    return std::string(1, c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
}
bool is_drive_letter(const std::string &letter) {
    return letter >= "A" && letter <= "F";
}

void edit_drive(SetupRecord &w) {
    for (;;) {
        print_at(5, 1, text_fields[4].label);
        show_field(5, value_col, w.waypoint_drive, value_width);
        std::string answer = ask_at(5, value_col);
        if (answer.empty()) break;
        std::string letter = upper_letter(answer[0]);
        if (is_drive_letter(letter)) {
            w.waypoint_drive = letter;
            setup_changed = true;
            break;
        }
        beep();
    }
    show_field(5, value_col, w.waypoint_drive, value_width);
}

void edit_email_dir(SetupRecord &w) {
    for (;;) {
        print_at(6, 1, text_fields[5].label);
        show_field(6, value_col, w.email_dir, value_width);
        std::string answer = ask_at(6, value_col);
        if (answer.empty()) break;
        if (answer.size() == 1) answer += ":";
        if (answer.back() == '\\') answer.pop_back();
        std::string letter = upper_letter(answer[0]);
        if (is_drive_letter(letter)) {
            w.email_dir = letter + answer.substr(1, 10);
            setup_changed = true;
            break;
        }
        beep();
    }
    show_field(6, value_col, w.email_dir, value_width);
}

void edit_telex(SetupRecord &w) {
    print_at(7, 1, telex_label + " ");
    int i = 0;
    for (;; ++i) {
        print_at(7 + i, value_col, w.telex_numbers[i]);
        std::string answer = ask_at(7 + i, value_col);
        if (!answer.empty()) {
            w.telex_numbers[i] = answer == "/" ? "" : answer;
            setup_changed = true;
        }
        show_field(7 + i, value_col, w.telex_numbers[i], value_width);
        if (i >= 5 || w.telex_numbers[i].empty()) break;
    }
    // The numbers after the end of the list go, from the record and from the screen.
    for (int j = i + 1; j <= 5; ++j) {
        w.telex_numbers[j].clear();
        show_field(7 + j, value_col, "", value_width);
    }
    w.telex_last = i;
    locate(14, 1);
}

constexpr int pitch_speed_col = 35;
constexpr int pitch_rpm_col = 52;

// Row 14 while editing, from column 35: the speed, "kts     @" at 41, the RPM at 52
// and "RPM @ zero slip." at 58; the value at blank_col (when given) left empty for
// a new answer.
void show_pitch_fields(const SetupRecord &w, int blank_col = 0) {
    print_at(14, pitch_speed_col, std::string(value_width, ' '));
    print_at(14, pitch_speed_col, blank_col == pitch_speed_col ? "" : w.pitch_speed);
    print_at(14, 41, "kts     @");
    print_at(14, pitch_rpm_col, blank_col == pitch_rpm_col ? "" : w.pitch_rpm);
    print_at(14, 58, "RPM @ zero slip.");
}

// A number text typed at column col of row 14; a refused value beeps and is asked
// again in its emptied field, the rest of the row shown as it stands.
void edit_pitch_value(SetupRecord &w, std::string &value, int col, double low, double high) {
    for (;;) {
        std::string answer = ask_at(14, col);
        if (answer.empty()) break;
        double v = number_value(answer);
        if (v >= low && v <= high) {
            value = answer;
            setup_changed = true;
            break;
        }
        beep();
        show_pitch_fields(w, col);
    }
    show_pitch_fields(w);
}

void edit_pitch(SetupRecord &w) {
    print_at(14, 1, speed_label);
    show_pitch_fields(w);
    edit_pitch_value(w, w.pitch_speed, pitch_speed_col, 5, 30);
    edit_pitch_value(w, w.pitch_rpm, pitch_rpm_col, 50, 150);
}

void edit_diesel(SetupRecord &w) {
    print_at(16, 1, blank_line);
    set_colours(colours::setup_question);
    print_at(16, 28, std::string("Diesel ship ? (Y/N)") + (w.diesel_ship == 0 ? "N" : "Y"));
    locate(16, 52);
    wait_yes_no();
    print_text(console_state().key_text);
    int answer = console_state().key_text == "Y" ? 1 : 0;
    if (answer != w.diesel_ship) setup_changed = true;
    w.diesel_ship = answer;
    set_colours(colours::setup_value);
}

// Step k's row while editing: "Decrease to  " from column 20, the RPM at 33,
// "RPM for" at 37, the minutes at 46 and "minutes" at 50; an empty step shows "__"
// as on the viewing screen. The rest of the row is blank.
void show_step_row(const SetupRecord &w, int k) {
    const int row = 17 + k;
    const bool empty = w.slowdown_rpm[k].empty();
    blank_rows(row, row);
    print_at(row, 20, "Decrease to  ");
    show_field(row, 33, empty ? "__" : w.slowdown_rpm[k], 4);
    print_at(row, 37, "RPM for");
    show_field(row, 46, empty ? "__" : w.slowdown_minutes[k], 4);
    print_at(row, 50, "minutes");
}

// Minutes of step k. Enter keeps the minutes a step has; a new step has none,
// and a step without minutes would make the file one that no start reads.
void edit_step_minutes(SetupRecord &w, int k) {
    int row = 17 + k;
    for (;;) {
        print_at(row, 37, "RPM for");
        print_at(row, 50, "minutes");
        show_field(row, 46, w.slowdown_minutes[k], 4);
        std::string answer = ask_at(row, 46);
        if (answer.empty() && !w.slowdown_minutes[k].empty()) break;
        if (!answer.empty() && slowdown_minutes_allowed(number_value(answer))) {
            w.slowdown_minutes[k] = answer;
            setup_changed = true;
            break;
        }
        beep();
        print_at(row, 36, std::string(44, ' '));
    }
    show_step_row(w, k);
}

// RPM of step k; false when the schedule ends at k.
bool edit_step_rpm(SetupRecord &w, int k) {
    int row = 17 + k;
    for (;;) {
        show_step_row(w, k);
        print_at(row, 33, std::string(4, ' '));
        print_at(row, 33, w.slowdown_rpm[k]);
        std::string answer = ask_at(row, 33);
        if (answer.empty()) {
            if (w.slowdown_rpm[k].empty()) return false;
            show_step_row(w, k);
            return true;
        }
        if (answer == "/") {
            setup_changed = true;
            return false;
        }
        if (slowdown_rpm_allowed(number_value(answer))) {
            w.slowdown_rpm[k] = answer;
            setup_changed = true;
            show_step_row(w, k);
            return true;
        }
        beep();
    }
}

void edit_schedule(SetupRecord &w) {
    show_both_digits_hint();
    print_at(16, 1, blank_line);
    print_at(16, 30, "SLOW DOWN SCHEDULE");
    int k = 0;
    while (k < 5 && edit_step_rpm(w, k)) {
        edit_step_minutes(w, k);
        ++k;
    }
    for (int j = k; j <= 5; ++j) w.slowdown_rpm[j].clear(), w.slowdown_minutes[j].clear();
    w.slowdown_last = k;
    // The schedule as stored: its terminator, and nothing of the earlier rows below.
    show_step_row(w, k);
    blank_rows(18 + k, 23);
    locate(18 + k, 1);
}

// Writes the working copy as the new record; on failure the record stays as it was.
bool commit(SetupRecord w) {
    w.amver_a_line = "A/" + amver_field(w.ship_name) + "/" + amver_field(w.call_sign) + "//";
    w.amver_m_line = "M/" + w.coast_stations + "//";
    SetupRecord old = setup;
    setup = w;
    const auto written = save_setup();
    if (written == platform::WriteResult::written) return true;
    setup = old;
    print_at(25, 1, blank_line);
    if (written == platform::WriteResult::in_use)
        print_at(25, 13, file_in_use_text);
    else
        print_at(25, 30, "Disk Drive Not Ready");
    for (int i = 0; i < 11; ++i) beep();
    clear_row_24();
    return false;
}

void show_final_question(int row) {
    set_colours(colours::setup_question);
    print_at(row, 25, "Enter data into program (Y/N) ? ");
}

// The final question, one row below the cursor (rows 17 to 24, so never on row 25
// with the failure report); Y commits (asked again after a failed write), N leaves.
void confirm_and_commit(const SetupRecord &w) {
    const int row = cursor_row() + 1;
    clear_row_24();
    show_final_question(row);
    for (;;) {
        locate(row, 56);
        wait_yes_no();
        if (console_state().key_text == "N") return;
        print_text("Y");
        if (commit(w)) return;
        show_final_question(row); // row 24 was cleared
    }
}

void edit_fields() {
    SetupRecord w = setup;
    set_colours(colours::setup_value);
    clear_rows_23_24();
    show_no_comma_hint();
    edit_free_texts(w);
    edit_drive(w);
    edit_email_dir(w);
    edit_telex(w);
    edit_pitch(w);
    edit_diesel(w);
    if (w.diesel_ship == 1) edit_schedule(w);
    if (!setup_changed) return;
    if (w.diesel_ship == 0) {
        // The schedule and the rule below it go; the diesel answer stays on row 16.
        blank_rows(17, 23);
        locate(17, 1);
    }
    confirm_and_commit(w);
}

} // namespace

void edit_setup() {
    setup_changed = false;
    show_setup(setup);
    wait_yes_no();
    if (console_state().key_text == "Y") edit_fields();
}
