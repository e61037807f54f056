#include "menus/file_menu.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/entry_sequences.h"
#include "menus/list_editor.h"
#include "platform/module_state.h"
#include "reports/amver_arrival.h"
#include "reports/amver_messages.h"
#include "reports/position_report.h"
#include "reports/position_slip.h"
#include "reports/pre_arrival.h"
#include "reports/rpm_planning.h"
#include "reports/slow_down_timer.h"
#include "reports/track_status.h"
#include "reports/voyage_log.h"
#include "reports/waypoint_list.h"
#include "sailing/clock.h"
#include "sailing/text_forms.h"
#include "screens/chart_list.h"
#include "screens/clock_screen.h"
#include "screens/dr_screen.h"
#include "screens/gc_points.h"
#include "screens/help_documents.h"
#include "screens/load_save.h"
#include "screens/voyage_compute.h"
#include "screens/voyage_times.h"
#include "screens/waypoint_entry.h"
#include "setup/setup_record.h"
#include "voyagefile/voyage_file.h"

#include <cmath>
#include <string>

namespace {

// Thrown by a call of the menu below a running one: back to the running menu.
struct MenuAgain {};
// Set while the menu runs. File-local: only the menu's own entry in this file
// looks at it.
bool menu_running = false;

const platform::StateReset state_reset{[] { menu_running = false; }};

// What the menu does after a command.
enum class Next {
    wait,     // the next key, without drawing the menu again
    menu,     // the menu drawn anew
    main_menu // back to the caller, which is (or returns to) the main menu
};

const Waypoint &arrival() {
    return wp[voyage.wp_count];
}

// A time after an entry: " DD HH:MMZ " in yellow on red.
void print_time(const std::string &ddhhmm) {
    if (ddhhmm.empty()) return;
    set_colours(colours::title);
    print_text(" " + day_clock(ddhhmm) + "Z ");
    set_colours(colours::normal);
}

// Text after an entry in yellow on red.
void print_extra(const std::string &text) {
    set_colours(colours::title);
    print_text(text);
    set_colours(colours::normal);
}

void draw_heading() {
    if (working_file.empty()) return;
    // Centred with halves to the even column, as the PC rounds.
    int column = static_cast<int>(std::lrint((68 - static_cast<int>(working_file.size())) * 0.5));
    set_colours(colours::title);
    print_at(1, column, " FILE NAME: " + working_file + " ");
    print_at(2, 33, number_text(voyage.wp_count + 1) + " " + "Waypoints ");
    set_colours(colours::normal);
}

void draw_left_column() {
    constexpr int c = 3;
    print_at(4, c, "A - ETA                  ");
    print_time(arrival().eta);
    print_at(5, c, "B - Print WP list");
    print_at(6, c, "C - Chart list & comments");
    print_at(7, c, "D - ETD/speed            ");
    print_time(wp[0].fixed_time);
    print_at(8, c, "G - G.C. Points");
    print_at(9, c, "H - HELP");
    print_at(10, c, "J - Insert pre-arrival position");
    print_at(11, c, "K - AMVER arrival message");
    print_extra(" " + setup.email_dir + " ");
    print_at(12, c, "L - Load/delete WP file  ");
    print_extra(" " + setup.waypoint_drive + ": ");
    // After a slow-down plan "M" does nothing: it is not offered.
    if (voyage_timed() && !slowdown_planned())
        print_at(13, c,
                 std::string("M - AMVER ") +
                     (has_report() ? "position report     " : "departure message   "));
    print_at(14, c, "N - Create New WP file");
}

void draw_report_entries() {
    if (voyage_timed()) {
        print_at(5, 42, "P - Position Report    ");
        if (voyage.prev_pr_index != 0)
            print_time(wp[voyage.prev_pr_index].fixed_time);
        else if (has_report())
            print_time(wp[voyage.pr_index].fixed_time);
    }
    print_at(6, 42, "Q - Quit to MAIN MENU  ");
    if (has_report() && voyage.prev_pr_index != 0) print_time(wp[voyage.pr_index].fixed_time);
}

void draw_right_column() {
    constexpr int c = 42;
    if (voyage_timed()) print_at(4, c, "O - Slow-down waypoints");
    draw_report_entries();
    if (slowdown_planned()) {
        print_at(7, c, "R - RELOAD " + working_file + " so the RPM's");
        print_at(8, c,
                 plan_state().reload_failed == 1 ? "S - Save file" : "    can be reclaculated !");
    } else {
        if (voyage_timed()) print_at(7, c, "R - RPM required");
        print_at(8, c, "S - Save file");
    }
    if (slowdown_planned() || (!wp[0].fixed_time.empty() && wp[0].speed != 0)) {
        print_at(9, c, "T - Auto-track ");
        print_extra(auto_track_state().auto_track == 1 ? " ON  " : " OFF ");
    }
    if (number_value(setup.slowdown_minutes[0]) > 0 && setup.diesel_ship == 1)
        print_at(10, c, "U - Slow-down timer");
    if (!slowdown_planned())
        print_at(11, c,
                 has_report() ? "V - AMVER deviation message" : "V - Condense list for AMVER");
    print_at(12, c, "W - WAYPOINT LIST");
    if (voyage_timed()) print_at(13, c, "Y - DR position");
    if (has_report()) print_at(14, c, "Z - Print POSITION report slip");
    if (voyage_log_exists()) print_at(15, c, "X - Print voyage log");
}

// The red panel of the running track status, rows 17 to 22.
void draw_track_panel() {
    set_colours(colours::panel);
    locate(17, 1);
    print_text(std::string(240, ' '));
    print_text(std::string(240, ' '));
    draw_track_status();
    auto_track_state().track_minute = platform::backend->now().minute;
    set_colours(colours::normal);
}

// "R" and "O": the slow-down plan, then the list it changed.
Next slow_down_command(const std::string mode) {
    if (wp[0].fixed_time.empty() || wp[0].speed <= 0) return Next::wait;
    if (!plan_slow_down(mode)) return Next::menu;
    list_view();
    return Next::main_menu;
}

// "J": the pre-arrival position, then the list when the voyage changed.
Next pre_arrival_command() {
    insert_pre_arrival();
    if (planning_state().pre_arrival_done != 1) return Next::menu;
    list_view();
    return Next::main_menu;
}

// "T": auto-track on (after the clock check) or off.
Next auto_track_command() {
    if (wp[0].eta.empty() || wp[0].speed == 0) return Next::wait;
    if (auto_track_state().auto_track == 0)
        prepare_tracking();
    else
        auto_track_state().auto_track = 0;
    return Next::menu;
}

// "D": the departure time, its month and the estimated speed.
Next departure_command() {
    clear_screen();
    enter_departure_time();
    if (entry().entry_status == "A") return Next::menu;
    voyage.dep_month = entry().entry_month;
    wp[0].fixed_time = entry().current_entry.entry_time;
    list_after_eta();
    return Next::main_menu;
}

// "A": the required arrival time and the arrival zone.
Next arrival_command() {
    clear_screen();
    enter_arrival_time();
    if (entry().entry_status == "A") return Next::menu;
    wp[entry().wp_index].fixed_time = entry().current_entry.entry_time;
    if (!entry().current_entry.entry_time.empty()) {
        enter_zone();
        // Without a departure time the arrival time is the only one: show it as
        // the arrival's ETA, with its local time.
        if (wp[0].eta.empty()) {
            wp[voyage.wp_count].eta = entry().current_entry.entry_time;
            compute_voyage_local_time();
        }
    } else if (wp[0].eta.empty()) {
        // A removed arrival time takes its ETA with it; what is left comes from
        // the other fixed times, if any.
        compute_voyage_times();
    }
    if (wp[0].eta.empty()) return Next::menu;
    list_after_eta();
    return Next::main_menu;
}

// "L": the load/delete screen, and the list of a voyage that was loaded.
Next load_command() {
    clear_screen();
    load_screen();
    if (load_state().file_loaded != 1) return Next::menu;
    list_after_load();
    return Next::main_menu;
}

// "M" and "V": the AMVER messages, or the condensed list without a position
// report; nothing while a slow-down plan is in the list.
Next amver_command(const std::string &key) {
    if (slowdown_planned()) return Next::wait;
    if (key == "V" && !has_report()) {
        condense_for_amver();
        list_view();
        return Next::main_menu;
    }
    amver_message(key);
    return Next::menu;
}

// "P": the position report; after a stored report the legs from the first one it
// changed are recomputed and the list is shown.
Next position_report_command() {
    position_report();
    if (console_state().key_text == "X") return Next::wait;
    if (console_state().key_text == "A") return Next::menu;
    compute_voyage_from(report_answers().report_recompute_from);
    list_view();
    return Next::main_menu;
}

// "Y": the DR position, while the departure has a time and a speed.
Next dr_command() {
    if (wp[0].speed <= 0 || wp[0].eta.empty()) return Next::wait;
    dr_screen();
    return Next::menu;
}

Next dispatch(const std::string &key) {
    if (key == "N") {
        new_voyage_entry(NewVoyageFrom::file_menu);
        return Next::main_menu;
    }
    if (key == "C") {
        edit_chart_notes();
        return Next::menu;
    }
    if (key == "H") {
        show_help_documents();
        return Next::menu;
    }
    if (key == "D") return departure_command();
    if (key == "A") return arrival_command();
    if (key == "W") {
        list_view();
        return Next::main_menu;
    }
    if (key == "S") {
        // Only a reload can undo the plan; with none possible the voyage may be saved.
        if (slowdown_planned() && plan_state().reload_failed == 0) return Next::wait;
        save_voyage();
        return Next::menu;
    }
    if (key == "L") return load_command();
    if (key == "G") {
        if (!gc_points()) return Next::menu;
        list_after_full();
        return Next::main_menu;
    }
    if (key == "B") {
        print_waypoint_list();
        return Next::wait;
    }
    if (key == "K") {
        amver_arrival_message();
        return Next::menu;
    }
    if (key == "M" || key == "V") return amver_command(key);
    if (key == "P") return position_report_command();
    if (key == "Y") return dr_command();
    if (key == "Z") {
        if (has_report()) print_position_slip();
        return Next::wait;
    }
    if (key == "X") {
        if (voyage_log_exists()) print_voyage_log();
        return Next::wait;
    }
    if (key == "R" || key == "O") return slow_down_command(key);
    if (key == "J") return pre_arrival_command();
    if (key == "T") return auto_track_command();
    if (key == "U") {
        if (setup.diesel_ship != 1) return Next::wait;
        slow_down_timer();
        return Next::menu;
    }
    if (key == "Q") return Next::main_menu;
    return Next::wait;
}

// One drawing of the menu and its commands; false when the menu is left.
bool run_menu_once() {
    draw_file_menu();
    for (;;) {
        menu_wait_key();
        menu_state().menu_mode = console_state().key_text;
        Next next = dispatch(console_state().key_text);
        if (next == Next::menu) return true;
        if (next == Next::main_menu) return false;
    }
}

} // namespace

bool voyage_timed() {
    return !wp[0].fixed_time.empty() && !arrival().eta.empty();
}
bool slowdown_planned() {
    return plan_state().slowdown_first != 0;
}
bool has_report() {
    return voyage.pr_index != 0;
}

void draw_file_menu() {
    if (auto_track_state().auto_track == 1) auto_track_state().track_refresh = 1;
    set_colours(colours::normal);
    clear_screen();
    menu_state().menu_mode = "";
    show_date_time();
    draw_heading();
    draw_left_column();
    draw_right_column();
    if (auto_track_state().auto_track == 1) draw_track_panel();
}

void waypoint_file_menu() {
    if (menu_running) throw MenuAgain{};
    menu_running = true;
    struct Running {
        ~Running() { menu_running = false; }
    } running;
    for (;;) {
        try {
            if (!run_menu_once()) return;
        } catch (const MenuAgain &) {
        }
    }
}
