#include "menus/list_editor.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/entry_sequences.h"
#include "menus/file_menu.h"
#include "platform/module_state.h"
#include "reports/waypoint_list.h"
#include "sailing/text_forms.h"
#include "screens/voyage_compute.h"
#include "screens/voyage_times.h"
#include "screens/waypoint_entry.h"

#include <algorithm>
#include <string>

ListEditorState &list_editor_state() {
    static ListEditorState state;
    return state;
}

namespace {

constexpr int page_size = 16;
constexpr char up_arrow = 24;
constexpr char down_arrow = 25;

// What is brought up to date before the list is shown again; none leaves the editor.
enum class Update { none, full, eta, load, view };

// While a command of the editor runs an entry sequence, the list entry that ends
// the sequence hands its update back to this editor instead of opening another
// one, so the editor stays one level deep however many commands are given.
// File-local: only the editor's own calls in this file pass the update on.
bool command_running = false;
Update closing_update = Update::none;

const platform::StateReset state_reset{[] {
    list_editor_state() = {};
    command_running = false;
    closing_update = Update::none;
}};

void bring_up_to_date(Update what) {
    switch (what) {
    case Update::full: compute_voyage(); break;
    case Update::eta: compute_voyage_times(); break;
    case Update::load: compute_voyage_local_time(); break;
    case Update::view:
    case Update::none: break;
    }
}

// Runs one entry sequence of the editor; gives the update its closing list entry
// asked for (none when it ended without one).
Update run_command(void (*command)()) {
    struct Running {
        Running() {
            command_running = true;
            closing_update = Update::none;
        }
        ~Running() { command_running = false; }
    } running;
    command();
    return closing_update;
}

void append_waypoints() {
    new_voyage_entry(NewVoyageFrom::list_editor);
}

// "W": a time at any waypoint.
Update waypoint_time_command() {
    arrival_time_at_waypoint();
    if (entry().entry_status == "A") return Update::view;
    wp[entry().wp_index].fixed_time = entry().current_entry.entry_time;
    return Update::eta;
}

Update delete_command() {
    return delete_waypoint() ? Update::full : Update::view;
}

bool can_grow() {
    return voyage.wp_count < max_waypoint_index;
}

bool create_shown() {
    return can_grow() && plan_state().slowdown_first == 0;
}

bool scroll_hints_shown() {
    return voyage.wp_count > page_size;
}

void draw_list_menu() {
    set_colours(colours::normal);
    clear_row_24();
    print_at(24, 2, "Edit Delete        WP-Arrival time  MENU");
    if (create_shown()) print_text("  Create #" + number_text(voyage.wp_count + 1) + " ");
    if (can_grow()) print_at(24, 14, "Insert");
    if (scroll_hints_shown())
        print_at(24, 57, std::string(1, up_arrow) + " Cursor " + down_arrow + "   PgDn  PgUp");
    set_colours(colours::title);
    print_at(24, 2, "E");
    print_at(24, 7, "D");
    print_at(24, 21, "W");
    print_at(24, 38, "M");
    if (can_grow()) print_at(24, 14, "I");
    if (create_shown()) print_at(24, 44, "C");
    if (scroll_hints_shown()) {
        print_at(24, 57, std::string(1, up_arrow));
        print_at(24, 66, std::string(1, down_arrow));
        print_at(24, 70, "PgDn");
        print_at(24, 76, "PgUp");
    }
    set_colours(colours::normal);
    if (!can_grow()) print_at(24, 14, std::string(6, ' '));
}

bool is_extended(const std::string &key) {
    return key.size() == 2 && key[0] == '\0';
}

// Waits until an extended key or one of the command letters is typed; the key is
// left in menu_mode.
void wait_list_command() {
    const std::string letters = "CMEDIW";
    for (;;) {
        wait_key();
        menu_state().menu_mode = console_state().key_text;
        if (is_extended(console_state().key_text)) return;
        if (console_state().key_text.size() == 1 &&
            letters.find(console_state().key_text[0]) != std::string::npos)
            return;
    }
}

// The menu and one command; gives the update before the list is shown again.
Update list_command() {
    for (;;) {
        list_editor_state().list_cursor_row = cursor_row();
        draw_list_menu();
        wait_list_command();
        if (is_extended(menu_state().menu_mode)) {
            scroll_list_window(menu_state().menu_mode[1]);
            locate(3, 1);
            redraw_list_page();
            continue;
        }
        switch (menu_state().menu_mode[0]) {
        case 'C':
            if (!can_grow()) break;
            clear_row_24();
            locate(list_editor_state().list_cursor_row, 1);
            return run_command(append_waypoints);
        case 'E': return run_command(edit_sequence);
        case 'D': return delete_command();
        case 'I':
            if (!can_grow()) break;
            return run_command(insert_sequence);
        case 'W': return waypoint_time_command();
        case 'M': waypoint_file_menu(); return Update::none;
        default: break;
        }
    }
}

void open_editor(Update what) {
    if (command_running) {
        command_running = false;
        closing_update = what;
        return;
    }
    while (what != Update::none) {
        bring_up_to_date(what);
        show_waypoint_list();
        what = list_command();
    }
}

} // namespace

void list_after_full() {
    open_editor(Update::full);
}
void list_after_eta() {
    open_editor(Update::eta);
}
void list_after_load() {
    open_editor(Update::load);
}
void list_view() {
    open_editor(Update::view);
}

void scroll_list_window(char scan_code) {
    const int last = voyage.wp_count;
    if (last <= page_size) return;
    switch (scan_code) {
    case 'I': // page up
        if (list_window().list_top == 0) break;
        list_window().list_top -= page_size;
        if (list_window().list_top < 0) {
            list_window().list_top = 0;
            list_window().list_bottom = page_size - 1;
        } else {
            list_window().list_bottom = std::min(list_window().list_top + page_size - 1, last);
        }
        break;
    case 'Q': // page down
        if (list_window().list_bottom == last) break;
        list_window().list_top += page_size;
        list_window().list_bottom += page_size;
        if (list_window().list_bottom > last) {
            list_window().list_top = last - page_size + 1;
            list_window().list_bottom = last;
        }
        break;
    case 'H': // cursor up
        if (list_window().list_top == 0) break;
        --list_window().list_top;
        --list_window().list_bottom;
        break;
    case 'P': // cursor down
        if (list_window().list_bottom == last) break;
        ++list_window().list_top;
        ++list_window().list_bottom;
        break;
    default: break;
    }
}
