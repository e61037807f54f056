/*
 * Draws the program's first menu and runs what is chosen there, over and over, until the program
 * ends. A key passes from the console's key_text into a dispatcher, whose answer decides between
 * drawing the menu anew and just waiting for another key. Loading a file or computing great-circle
 * points can lead straight on into the list editor, and leaving that comes back here. The quit
 * question and the banner rows are also offered to other code.
 */
#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/entry_sequences.h"
#include "menus/file_menu.h"
#include "menus/list_editor.h"
#include "menus/startup.h"
#include "platform/module_state.h"
#include "sailing/clock.h"
#include "screens/clock_screen.h"
#include "screens/gc_points.h"
#include "screens/help_documents.h"
#include "screens/load_save.h"
#include "screens/setup_screen.h"
#include "screens/waypoint_entry.h"
#include "setup/setup_record.h"
#include "voyagefile/voyage_file.h"

#include <array>

MainMenuState &main_menu_state() {
    static MainMenuState state;
    return state;
}

namespace {
const platform::StateReset state_reset{[] { main_menu_state() = {}; }};
} // namespace

namespace {

constexpr int banner_width = 47;

// An odd blank goes to the right: 44 characters in a width of 47 get 1 blank before and 2 after.
// The text must not be longer than width, since the unsigned count of trailing blanks would wrap.
std::string centred(const std::string &text, int width) {
    int left = (width - static_cast<int>(text.size())) / 2;
    std::string row = std::string(left, ' ') + text;
    return row + std::string(width - row.size(), ' ');
}

// A menu row: from column 20, padded with blanks to column 60.
void menu_row(int row, const std::string &text) {
    // Text may have at most 41 characters, or the unsigned padding count wraps. The "L" row takes
    // 37 besides the drive text, which leaves 4 for that.
    print_at(row, 20, text + std::string(41 - text.size(), ' '));
}

void draw_main_menu() {
    set_colours(colours::normal);
    clear_screen();
    show_date_time();
    for (int n = 0; n < 3; ++n) {
        set_colours(n < 2 ? colours::banner : colours::panel);
        print_at(4 + n, 17, banner_row(n));
    }
    set_colours(colours::panel);
    const std::array<std::string, 8> entries = {"    P - Program set-up",
                                                "    S - SET DATE/TIME",
                                                "    H - HELP",
                                                "    L - Load/delete waypoint file (" +
                                                    setup.waypoint_drive + ":)",
                                                "    N - New waypoint file",
                                                "    G - Great Circle points",
                                                "    Q - Quit - DOS PROMPT",
                                                "    X - eXit - SHELL TO DOS"};
    menu_row(10, "");
    for (size_t i = 0; i < entries.size(); ++i) menu_row(11 + static_cast<int>(i), entries[i]);
    // The eight entries fill rows 11 to 18, so the closing bar is on 19 unless "W" takes that row
    // and moves it to 20.
    main_menu_state().menu_last_row = 19;
    if (!working_file.empty()) {
        menu_row(19, "    W - Waypoint file menu");
        main_menu_state().menu_last_row = 20;
    }
    menu_row(main_menu_state().menu_last_row, "");
    set_colours(colours::normal);
    if (auto_track_state().auto_track == 1) auto_track_state().track_refresh = 0;
}

void command_shell() {
    clear_screen();
    print_at(5, 23, "Type 'EXIT' to return to program!");
    refresh_screen();
    if (!platform::backend->run_shell()) report_start_error("the command shell");
}

void quit_question() {
    if (!confirm_quit()) return;
    set_colours(colours::normal);
    clear_screen();
    refresh_screen();
    end_program(0);
}

void load_command() {
    load_screen();
    // With fewer than two waypoints there is no leg to list, and control falls back to the main
    // menu.
    if (voyage.wp_count > 1) list_after_load();
}

// Runs one main-menu command; false when the key is not a command here.
bool dispatch(const std::string &key) {
    // Empty and two-character (extended) keys become 0 and are refused by the default case.
    switch (key.size() == 1 ? key[0] : 0) {
    case 'X': command_shell(); return true;
    case 'P': edit_setup(); return true;
    case 'H': show_help_documents(); return true;
    case 'L': load_command(); return true;
    case 'S': set_date_time(); return true;
    case 'N': new_voyage_entry(NewVoyageFrom::main_menu); return true;
    case 'G':
        if (gc_points()) list_after_full();
        return true;
    case 'Q': quit_question(); return true;
    case 'W':
        // Refused just as the entry is left undrawn, so the key wait goes on without a redraw.
        if (working_file.empty()) return false;
        waypoint_file_menu();
        return true;
    default: return false;
    }
}

} // namespace

std::string banner_row(int n) {
    // Built once, at the first call; n must be 0 to 2, as the index is not checked.
    static const std::array<std::string, 3> rows = {
        centred("VOYALOG - VOYAGE PLANNING AND SHIP REPORTING", banner_width),
        centred("Version 1.0", banner_width),
        centred("Release of December 2026 for the ship's bridge", banner_width)};
    return rows[n];
}

bool confirm_quit() {
    clear_screen();
    set_colours(colours::title);
    print_at(11, 21, std::string(38, ' '));
    print_at(13, 21, std::string(38, ' '));
    print_at(12, 21, "         QUIT TO DOS (Y/N) ?          ");
    if (voyage_unsaved()) print_at(11, 23, unsaved_voyage_text); // centred in the box
    // The question mark falls on column 48, so the answer is typed after one blank. An empty
    // answer counts as no.
    locate(12, 50);
    console_state().key_text = input_line();
    if (!console_state().key_text.empty()) upcase_key();
    return console_state().key_text == "Y";
}

// The loop has no exit of its own: it ends by an exception such as ProgramExit, which voyalog_run
// turns into the exit status.
void main_menu() {
    for (;;) {
        draw_main_menu();
        do menu_wait_key();
        while (!dispatch(console_state().key_text));
    }
}
