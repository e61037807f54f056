#include "screens/voyage_times.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "sailing/clock.h"
#include "sailing/text_forms.h"
#include "screens/clock_screen.h"
#include "screens/waypoint_entry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int answer_col = 31; // the DDHHMM of the prompt, and the 30-character prompts' answers

// The waypoint number as typed at "ARRIVAL TIME @ Waypoint #". File-local: the
// question leaves it for the time form it opens, which shows it again.
std::string typed_number;

const platform::StateReset state_reset{[] { typed_number.clear(); }};

bool mode_is(const char *mode) {
    return menu_state().menu_mode == mode;
}

// Prints a kept value again on the answer's row (the row above the cursor).
void show_kept(const std::string &value) {
    int r = cursor_row() - 1;
    print_at(r, answer_col, value);
    locate(r + 1, 1);
}

// Clears row 24 (a refused time's message) and leaves the cursor where it was.
void clear_hint_row() {
    int r = cursor_row(), c = cursor_col();
    clear_row_24();
    locate(r, c);
}

void end_entry(const std::string &time, const std::string &status) {
    entry().current_entry.entry_time = time;
    entry().entry_status = status;
}

// The value an empty answer would give, or that the officer may want to keep.
void show_time_hint(int i, int row) {
    const std::string &arrival_eta = wp[voyage.wp_count].eta;
    std::string hint;
    if ((console_state().key_text == "A" || mode_is("R")) && !arrival_eta.empty())
        hint = arrival_eta;
    else if (console_state().key_text == "D")
        hint = wp[0].eta;
    else if (console_state().key_text == "W")
        hint = wp[i].eta;
    if (!hint.empty()) print_at(row, answer_col, hint);
    // The number as typed where it fits before the label, else the waypoint's own.
    if (console_state().key_text == "W" && i > 0)
        print_at(row, 1, typed_number.size() <= 4 ? typed_number : bare_number_text(i));
}

// Resets the speeds back from waypoint i to the previous waypoint with a fixed time
// (that waypoint's own leg included), or to the departure.
void walk_back(int i) {
    int j = i;
    while (j >= 1) {
        --j;
        wp[j].speed = 0;
        if (!wp[j].fixed_time.empty()) break;
    }
}

enum class Removal { abandoned, ended, removed };

// A "/" answer: the time of waypoint i goes, with the speeds that depended on it.
Removal remove_time(int &i) {
    if ((mode_is("A") && plan_state().slowdown_first != 0) ||
        (mode_is("W") && plan_state().slowdown_first != 0 && i == plan_state().slowdown_first &&
         !wp[i].fixed_time.empty())) {
        i = plan_state().slowdown_first;
        walk_back(i);
        return Removal::removed;
    }
    if (wp[i].fixed_time.empty())
        return mode_is("A") || mode_is("D") || mode_is("W") ? Removal::abandoned : Removal::ended;
    if (i == 0) entry().entry_month = "";
    if (mode_is("W") || mode_is("D")) {
        for (int j = 0; j < voyage.wp_count; ++j) wp[j].speed = 0;
    } else if (mode_is("A")) {
        walk_back(i);
    }
    return Removal::removed;
}

enum class Month { typed, kept, again };

// The estimated speed of every leg up to the slow-down (or the arrival), then the
// arrival's zone; Enter leaves both. A negative speed beeps and is asked again.
void ask_voyage_speed() {
    for (;;) {
        const int r = cursor_row();
        locate(r, 14);
        std::string speed = input_line("ESTIMATED SPEED: ");
        if (speed.empty()) return;
        const float value = static_cast<float>(number_value(speed));
        if (value < 0) {
            beep();
            print_at(r, 1, blank_line);
            locate(r, 1);
            continue;
        }
        entry().current_entry.entry_speed = value;
        spread_speed(0, value);
        enter_zone();
        return;
    }
}

// The departure month, and for the waypoint file menu's "D" without a required
// arrival time the estimated speed of the voyage.
Month ask_month() {
    for (;;) {
        std::string month = input_line("                MONTH (1-12): ");
        if (month.empty() && mode_is("E")) {
            entry().entry_month = voyage.dep_month;
            show_kept(entry().entry_month);
            return Month::kept;
        }
        if (month.empty()) {
            locate(cursor_row() - 2, 1);
            return Month::again;
        }
        double value = number_value(month);
        if (value < 1 || value > 12 || value != std::floor(value)) {
            print_line("Error...Enter as 1 - 12");
            continue;
        }
        entry().entry_month = bare_number_text(value);
        clear_hint_row();
        if (mode_is("D") && wp[voyage.wp_count].fixed_time.empty()) {
            print_line();
            ask_voyage_speed();
        }
        return Month::typed;
    }
}

// A time typed for a waypoint after the first slow-down waypoint (the required
// arrival of the RPM planning) moves the slow-down waypoint's time by as much.
void move_to_slowdown(int &i, std::string &time) {
    if (mode_is("A") || mode_is("W") || plan_state().slowdown_first == 0 ||
        i <= plan_state().slowdown_first)
        return;
    if (time.empty() || i > voyage.wp_count) return;
    const std::string &old_eta = wp[i].eta;
    const std::string &start_eta = wp[plan_state().slowdown_first].eta;
    if (old_eta.empty() || start_eta.empty()) return;
    month_length();
    float moved = ddhhmm_to_hours(start_eta) + (ddhhmm_to_hours(time) - ddhhmm_to_hours(old_eta));
    time = hours_to_ddhhmm(moved, voyage_month().month_hours);
    i = plan_state().slowdown_first;
}

} // namespace

void arrival_time_at_waypoint() {
    bool keep_message = false;
    for (;;) {
        if (keep_message)
            clear_row_23();
        else
            clear_rows_23_24();
        keep_message = false;
        locate(23, 20);
        std::string answer = input_line("    ARRIVAL TIME @ Waypoint #");
        if (answer.empty()) {
            entry().entry_status = "A";
            return;
        }
        const auto index = waypoint_index(std::fabs(number_value(answer)));
        if (!index || *index > voyage.wp_count) {
            clear_row_23();
            print_at(24, 25, "? No such number");
            keep_message = true;
            continue;
        }
        const int i = *index;
        clear_row_23();
        if (plan_state().slowdown_first != 0 && i > plan_state().slowdown_first) {
            beep();
            continue;
        }
        typed_number = answer;
        clear_row_24();
        locate(23, 1);
        enter_waypoint_time(i);
        return;
    }
}

void enter_waypoint_time(int i) {
    entry().wp_index = i;
    if (i == 0) entry().entry_month = voyage.dep_month;
    std::string time;
    for (;;) {
        print_line(std::string(i == 0 ? "DATE/TIME OF DEPARTURE " : "     ARRIVAL DATE/TIME ") +
                   "(GMT): DDHHMM");
        const int r = cursor_row() - 1;
        show_time_hint(i, r);
        locate(r, answer_col);
        time = input_line();
        if (!time.empty() && time[0] == '/') {
            // The removed time leaves its field empty, whatever the hint or typing showed.
            print_at(r, answer_col, std::string(std::max<size_t>(time.size(), 6), ' '));
            locate(r + 1, 1);
            time.clear();
            Removal removal = remove_time(i);
            entry().wp_index = i;
            if (removal == Removal::abandoned) return end_entry("", "A");
            if (removal == Removal::ended) return end_entry("", "E");
            break;
        }
        if (time.empty()) {
            if (mode_is("E")) {
                time = wp[i].fixed_time;
                print_at(r, answer_col,
                         time + std::string(6 - std::min<size_t>(time.size(), 6), ' '));
                locate(r + 1, 1);
                return end_entry(time, "E");
            }
            if (mode_is("R") && !wp[voyage.wp_count].eta.empty())
                return end_entry(wp[voyage.wp_count].eta, "E");
            return end_entry("", "A");
        }
        validate_ddhhmm(time);
        if (clock_state().date_time_error == "E") { // asked again on the same row
            print_at(r, 1, blank_line);
            locate(r, 1);
            continue;
        }
        if (i > 0) {
            clear_row_24();
            print_at(r + 1, 1, std::string(70, ' '));
            locate(r + 1, 1);
            break;
        }
        if (ask_month() != Month::again) break;
    }
    if (entry().entry_changes == Recompute::nothing) entry().entry_changes = Recompute::etas;
    move_to_slowdown(i, time);
    entry().wp_index = i;
    end_entry(time, "E");
}

void enter_departure_time() {
    enter_waypoint_time(0);
}

void enter_arrival_time() {
    enter_waypoint_time(voyage.wp_count);
}

void enter_point_names() {
    const bool edit = mode_is("E");
    if (mode_is("I")) entry().entry_arr_name = voyage.arr_name; // a new departure keeps the arrival
    show_no_comma_hint();
    std::string departure = input_line("     NAME OF DEPARTURE POINT: ");
    if (departure.empty() && (edit || mode_is("I")) && !voyage.dep_name.empty()) {
        entry().entry_dep_name = voyage.dep_name;
        show_kept(entry().entry_dep_name);
    } else if (departure.empty() || departure == "/") {
        entry().entry_dep_name = "";
        if (!mode_is("I")) entry().entry_arr_name = "";
        return;
    } else {
        entry().entry_dep_name = clean_quotes(departure);
    }
    if (mode_is("I")) return;

    std::string arrival = input_line("       NAME OF ARRIVAL POINT: ");
    if (arrival.empty() && edit) {
        entry().entry_arr_name = voyage.arr_name;
        show_kept(entry().entry_arr_name);
    } else if (arrival.empty() || arrival == "/") {
        entry().entry_arr_name = "";
        return;
    } else {
        entry().entry_arr_name = clean_quotes(arrival);
    }
    if (edit) enter_zone(entry().entry_arr_name);
}
