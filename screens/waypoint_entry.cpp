#include "screens/waypoint_entry.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "sailing/text_forms.h"
#include "screens/position_entry.h"
#include "screens/voyage_times.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr int answer_col = 31; // where the answers of the 30-character prompts start
constexpr char right_arrow = 26;

std::string label_or_none(const std::string &label) {
    return label.empty() ? "(No label)" : label;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Prints a kept value again on the answer's row (the row above the cursor).
void show_kept(const std::string &value, int col = answer_col) {
    int r = cursor_row() - 1;
    print_at(r, col, value);
    locate(r + 1, 1);
}

// Position, track and fixed time at column 12 of the cursor row, the label below.
void show_present_values(int i) {
    const Waypoint &w = wp[i];
    int r = cursor_row();
    print_at(r, 12,
             w.lat_text + "  " + w.lon_text + "  " + track_text(w.track_type) + "  " +
                 w.fixed_time);
    print_at(r + 1, 12, label_or_none(w.label));
}

void no_such_number(const std::string &answer) {
    beep();
    clear_row_23();
    print_at(23, 14, answer + " ???  No such number!  ANY KEY TO CONTINUE!");
    wait_key();
    clear_row_23();
}

// The number check of the waypoint questions: the index, or nullopt when refused.
// The range is checked on the value as typed; the slow-down lock on the index it
// rounds to, so that 7.5 cannot reach a locked waypoint 8.
std::optional<int> checked_number(const std::string &answer) {
    const double n = number_value(answer);
    const auto index = n >= 0 && n <= voyage.wp_count ? waypoint_index(n) : std::nullopt;
    if (!index) {
        no_such_number(answer);
        return std::nullopt;
    }
    const int i = *index;
    if (plan_state().slowdown_first != 0 && i >= plan_state().slowdown_first) {
        beep();
        print_line();
        print_line("* These waypoints were entered by the slow down schedule program.");
        print_line("  Reload the working file to make changes.");
        print_line();
        return std::nullopt;
    }
    return i;
}

// A waypoint of the insertion place: its number at column 5, position and track at
// column 9, the label below.
void show_neighbour(int i, int number) {
    const Waypoint &w = wp[i];
    int r = cursor_row();
    print_at(r, 5, number_text(number) + " ");
    print_at(r, 9, w.lat_text + "  " + w.lon_text + "  " + track_text(w.track_type));
    print_line();
    locate(cursor_row(), 9);
    print_line(label_or_none(w.label));
}

// Fresh form: a fresh screen, with the names of the voyage for waypoint 0.
void form_heading(int i) {
    clear_screen();
    print_line();
    print_line();
    if (i != 0) return;
    if (voyage.arr_name.empty()) {
        print_line(voyage.dep_name);
        return;
    }
    print_line(voyage.dep_name + " -TO- " + voyage.arr_name);
    print_line();
}

// Insert position: where the new waypoint goes, between waypoints i - 1 and i.
void show_insertion_place(int i) {
    if (i > 0) show_neighbour(i - 1, i - 1);
    const std::string dots(21, '.');
    int r = cursor_row();
    print_at(r, 1, std::string("NEW ") + right_arrow + bare_number_text(i).substr(0, 2));
    print_at(r, 9, dots);
    print_line();
    locate(cursor_row(), 9);
    print_line(dots);
    show_neighbour(i, i + 1);
    print_line();
}

// Waypoint number: the number, and in mode "E" its present values.
void show_number(int i, bool edit) {
    print_text("Wpt.#" + number_text(i) + " ");
    if (!edit) {
        print_line();
        show_no_comma_hint();
        print_line();
        return;
    }
    int r = cursor_row();
    show_present_values(i);
    locate(r + 2, 1);
    print_line();
    if (i != 0) show_no_comma_hint();
}

void ask_label(int i, bool edit) {
    int r = cursor_row();
    print_at(r, answer_col, std::string(30, ' '));
    locate(r, 1);
    std::string label = input_line("              WAYPOINT LABEL: ");
    if (label.empty() && edit) {
        entry().current_entry.entry_label = wp[i].label;
        show_kept(wp[i].label);
    } else if (label.empty() || label == "/") {
        entry().current_entry.entry_label = "";
    } else {
        entry().current_entry.entry_label = clean_quotes(label);
    }
}

// Re-asks a question on the row above the cursor, with that row wiped.
void ask_again_in_place() {
    int r = cursor_row() - 1;
    print_at(r, 1, blank_line);
    locate(r, 1);
}

// Set when a speed was typed at the form's speed question (not kept by Enter).
// File-local: the speed question sets it and the form's commit in this file reads it.
bool speed_typed = false;

const platform::StateReset state_reset{[] { speed_typed = false; }};

void ask_speed(int i, bool edit) {
    for (;;) {
        int r = cursor_row();
        print_at(r, answer_col, std::string(5, ' '));
        locate(r, 1);
        std::string speed = input_line("ESTIMATED SPEED TO NEXT WPT.: ");
        if (!speed.empty()) {
            float value = static_cast<float>(number_value(speed));
            if (value < 0) { // a speed is never negative
                beep();
                ask_again_in_place();
                continue;
            }
            entry().current_entry.entry_speed = value;
            speed_typed = true;
            if (entry().entry_changes == Recompute::nothing)
                entry().entry_changes = Recompute::etas;
        } else if (edit && entry().current_entry.entry_time == wp[i].fixed_time) {
            entry().current_entry.entry_speed = wp[i].speed;
            show_kept(wp[i].speed_text);
        } else {
            entry().current_entry.entry_speed = 0;
        }
        return;
    }
}

// The coastal distance of the leg from waypoint i as it stands, unrounded.
std::string present_coastal_distance(int i) {
    return bare_number_text(wp[i + 1].leg_dist);
}

void ask_coastal_distance(int i, bool edit) {
    for (;;) {
        std::string distance = input_line("    DISTANCE TO NEXT WAYPOINT: ");
        if (!distance.empty()) {
            entry().current_entry.entry_dist_text = distance;
            return;
        }
        if (edit) {
            entry().current_entry.entry_dist_text = present_coastal_distance(i);
            show_kept(entry().current_entry.entry_dist_text, answer_col + 1);
            return;
        }
        beep();
        print_line("Error...Distance required for coastal track");
    }
}

// Three digits from 000 to 359.
bool is_course(const std::string &text) {
    bool digits = text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) {
                      return std::isdigit(static_cast<unsigned char>(c));
                  });
    return digits && std::stoi(text) <= 359;
}

// A coastal first leg has no computed course: the AMVER initial course is asked.
// An edit keeps the present course on an empty answer.
void ask_first_course(bool edit) {
    std::string present = voyage.initial_course_text;
    ask_initial_course();
    if (edit && voyage.initial_course_text.empty()) voyage.initial_course_text = present;
}

// Track and summary: the track, a coastal distance and the summary. False when
// an edit kept the present track (nothing more is asked or shown).
bool ask_track(int i, bool edit) {
    for (;;) {
        std::string track = input_line("TRACK TO NEXT WPT.(RL/GC/CO): ");
        if (track.empty() && edit) {
            entry().current_entry.entry_track = wp[i].track_type;
            show_kept(track_text(entry().current_entry.entry_track));
            if (entry().current_entry.entry_track == TrackType::coastal)
                entry().current_entry.entry_dist_text = present_coastal_distance(i);
            return false;
        }
        char first = track.empty() ? '\0' : upper(track[0]);
        if (first == 'R' || first == 'G') {
            entry().current_entry.entry_track =
                first == 'R' ? TrackType::rhumb_line : TrackType::great_circle;
            return true;
        }
        if (first == 'C') {
            ask_coastal_distance(i, edit);
            entry().current_entry.entry_track = TrackType::coastal;
            if (i == 0) ask_first_course(edit);
            return true;
        }
        beep();
        ask_again_in_place();
    }
}

void show_summary() {
    print_line();
    print_line(entry().current_entry.lat_text + "  " + entry().current_entry.lon_text + "  " +
               entry().current_entry.entry_time + " " +
               track_text(entry().current_entry.entry_track) + " " +
               number_text(entry().current_entry.entry_speed));
    entry().entry_changes = Recompute::legs_and_etas;
}

// Final question: "Continue, Enter-Exit, Re-enter? " (only "Continue, Re-enter? " for
// the first waypoint of a new voyage). Gives the key: 'C', 'E' or 'R'.
char final_question(bool short_form) {
    int r = cursor_row() + 1;
    clear_row_24();
    print_at(r, 25,
             std::string("Continue,") + (short_form ? " Re-enter? " : " Enter-Exit, Re-enter? "));
    set_colours(colours::title);
    print_at(r, 25, "C");
    if (short_form) {
        print_at(r, 35, "R");
    } else {
        print_at(r, 35, "E");
        print_at(r, 47, "R");
    }
    set_colours(colours::normal);
    for (;;) {
        wait_key();
        if (console_state().key_text == "R") return 'R';
        if (console_state().key_text == "E" && !short_form) return 'E';
        if (console_state().key_text == "C") {
            clear_screen();
            return 'C';
        }
    }
}

// The questions of the form after the position: label, time, speed and track.
void ask_details(int i, FormMode mode) {
    const bool edit = mode == FormMode::edit;
    ask_label(i, edit);
    enter_waypoint_time(i);
    if (entry().current_entry.entry_time.empty() &&
        ((mode == FormMode::new_waypoint && i > 0) || mode == FormMode::insert)) {
        entry().current_entry.entry_speed = 0; // the leg then sails at the previous leg's speed
    } else {
        ask_speed(i, edit);
    }
    if (ask_track(i, edit)) show_summary();
}

} // namespace

int last_speed_leg() {
    return plan_state().slowdown_first != 0 ? plan_state().slowdown_first - 1 : voyage.wp_count - 1;
}

void spread_speed(int i, float speed) {
    wp[i].speed = speed;
    for (int j = i + 1; j <= last_speed_leg(); ++j) wp[j].speed = speed;
}

std::optional<int> waypoint_index(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= 0 && rounded < waypoint_slots)) return std::nullopt;
    return static_cast<int>(rounded);
}

std::optional<int> ask_waypoint_number(const std::string &title) {
    for (;;) {
        clear_rows_23_24();
        print_at(23, 30, title);
        std::string answer = input_line("Waypoint #: ");
        if (answer.empty()) {
            console_state().key_text = "A";
            return std::nullopt;
        }
        if (auto i = checked_number(answer)) return i;
    }
}

std::string mode_letter(FormMode mode) {
    switch (mode) {
    case FormMode::new_waypoint: return "N";
    case FormMode::edit: return "E";
    case FormMode::insert: return "I";
    }
    return "";
}

void waypoint_form(int i, FormMode mode, FormStart start) {
    const bool edit = mode == FormMode::edit;
    const bool insert = mode == FormMode::insert;
    const bool short_form = mode == FormMode::new_waypoint && i == 0;
    for (;;) {
        menu_state().menu_mode = mode_letter(mode);
        speed_typed = false;
        if (start <= FormStart::heading) form_heading(i);
        if (start <= FormStart::insertion_place && insert) show_insertion_place(i);
        bool skip_number = false;
        if (start <= FormStart::next_screen && !insert) {
            if (console_state().key_text == "C") { // the form follows another one
                clear_screen();
                locate(5, 1);
                print_line(std::string(145, ' '));
                locate(cursor_row() - 1, 1);
            }
            skip_number = short_form;
        }
        if (!skip_number) show_number(i, edit);
        if (i == 0) {
            print_line();
            enter_point_names();
        }
        print_line();
        if (auto position = enter_position(edit, i)) {
            take_position(*position);
            ask_details(i, mode);
        } else if (!insert) {
            return; // key_text "A"
        }
        char answer = final_question(short_form);
        if (answer != 'R') return;
        start = FormStart::heading;
    }
}

void commit_waypoint(int i) {
    Waypoint &w = wp[i];
    w.track_type = entry().current_entry.entry_track;
    if (w.track_type == TrackType::coastal)
        wp[i + 1].leg_dist =
            static_cast<float>(number_value(entry().current_entry.entry_dist_text));
    copy_position(w, entry().current_entry);
    w.fixed_time = entry().current_entry.entry_time;
    w.label = entry().current_entry.entry_label;
    if (i == 0) {
        voyage.arr_name = entry().entry_arr_name;
        voyage.dep_name = entry().entry_dep_name;
        voyage.dep_month = entry().entry_month;
    }
    const float speed = entry().current_entry.entry_speed;
    const bool speed_changed = w.speed != speed;
    const bool edit = menu_state().menu_mode == "E";
    // An edit that kept the speed with Enter leaves the following legs as they are.
    if (!edit || speed_changed || speed_typed) spread_speed(i, speed);
    if ((edit && speed_changed && speed > 0) || (menu_state().menu_mode == "I" && speed > 0))
        for (int j = i + 1; j <= voyage.wp_count; ++j) wp[j].fixed_time = "";
    w.speed = speed;
}

void insert_shift(int i) {
    for (int j = voyage.wp_count; j >= i; --j) {
        if (j > 0) {
            if (voyage.prev_pr_index == j) ++voyage.prev_pr_index;
            if (voyage.pr_index == j) ++voyage.pr_index;
        }
        const Waypoint &from = wp[j];
        Waypoint &to = wp[j + 1];
        to.track_type = from.track_type;
        copy_position(to, from);
        to.fixed_time = from.fixed_time;
        to.speed = from.speed;
        to.label = from.label;
        if (from.track_type == TrackType::coastal) wp[j + 2].leg_dist = wp[j + 1].leg_dist;
    }
    ++voyage.wp_count;
    // A planned slow-down moves with its first waypoint (the planning keeps its own).
    if (plan_state().slowdown_first != 0 && i <= plan_state().slowdown_first &&
        menu_state().menu_mode != "O" && menu_state().menu_mode != "R")
        ++plan_state().slowdown_first;
}

namespace {
// The shift of remove_joining_legs, which alone leaves a coastal leg before i
// with only its first part.
void remove_waypoint(int i) {
    for (int j = i; j < voyage.wp_count; ++j) {
        // A report after the removed waypoint follows its waypoint down.
        if (voyage.pr_index == j + 1) --voyage.pr_index;
        if (voyage.prev_pr_index == j + 1) --voyage.prev_pr_index;
        const Waypoint &from = wp[j + 1];
        Waypoint &to = wp[j];
        to.track_type = from.track_type;
        to.total_dist_text = from.total_dist_text;
        to.leg_dist_text = from.leg_dist_text;
        to.total_dist = from.total_dist;
        copy_position(to, from);
        to.course = from.course;
        // The leg texts go with their leg, so a list or message shown before the
        // recomputation (the condensing shows none) never reads another leg's.
        to.course_text = from.course_text;
        to.speed_text = from.speed_text;
        to.speed_tenths = from.speed_tenths;
        to.eta = from.eta;
        to.fixed_time = from.fixed_time;
        to.speed = from.speed;
        to.label = from.label;
        wp[j + 1].leg_dist = wp[j + 2].leg_dist;
    }
    if (plan_state().slowdown_first != 0) --plan_state().slowdown_first;
    --voyage.wp_count;
    // The arrival point has no leg after it: no course or speed of one is kept
    // for the voyage file or a message to show.
    Waypoint &arrival = wp[voyage.wp_count];
    arrival.course = 0;
    arrival.course_text.clear();
    arrival.speed_text.clear();
    arrival.speed_tenths.clear();
}
} // namespace

void remove_joining_legs(int i) {
    if (i > 0 && i < voyage.wp_count && wp[i - 1].track_type == TrackType::coastal)
        wp[i].leg_dist += wp[i + 1].leg_dist;
    remove_waypoint(i);
}

bool delete_waypoint() {
    std::string answer;
    int i = 0;
    for (;;) {
        clear_rows_23_24();
        locate(23, 30);
        answer = input_line("DELETE WP #: ");
        if (answer.empty()) return false;
        if (voyage.wp_count == 0) { // the departure point is all the voyage has
            no_such_number(answer);
            continue;
        }
        if (auto n = checked_number(answer)) {
            i = *n;
            break;
        }
    }
    print_at(22, 1, blank_line);
    set_colours(colours::title);
    print_at(22, 30, "  DELETE WP #: " + answer + "  ");
    set_colours(colours::normal);
    clear_row_23();
    print_at(23, 1, "Wpt. #" + number_text(i));
    show_present_values(i);
    set_colours(colours::title);
    print_at(25, 32, "  Sure (Y/N) ?  ");
    set_colours(colours::normal);
    wait_yes_no();
    if (console_state().key_text == "N") return false;

    if (!wp[i].fixed_time.empty())
        for (int j = 0; j <= last_speed_leg(); ++j) wp[j].speed = 0;
    if (voyage.pr_index == i) {
        voyage.pr_index = voyage.prev_pr_index;
        voyage.prev_pr_index = 0;
    }
    if (voyage.prev_pr_index == i) voyage.prev_pr_index = 0;
    remove_joining_legs(i);
    return true;
}

void ask_initial_course() {
    for (;;) {
        // Stored only once accepted: a refused answer never stands in the voyage.
        std::string answer = input_line("AMVER INITIAL COURSE: ");
        if (answer.empty() || is_course(answer)) {
            voyage.initial_course_text = answer;
            return;
        }
        beep();
        print_line("Error...Enter as 000-359");
    }
}

void take_position(const EnteredPosition &position) {
    set_position(entry().current_entry, position.lat, position.lon);
    if (position.typed) entry().entry_changes = Recompute::legs_and_etas;
}
