#include "screens/load_save.h"

#include "console/console.h"
#include "platform/module_state.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "sailing/clock.h"
#include "sailing/text_forms.h"
#include "screens/voyage_reset.h"
#include "voyagefile/voyage_file.h"

LoadState &load_state() {
    static LoadState state;
    return state;
}

namespace {
const platform::StateReset state_reset{[] { load_state() = {}; }};
} // namespace

namespace {

// A name to save under, in a waypoint folder there is.
bool savable_name(const std::string &name_part) {
    return usable_voyage_name(name_part) && is_voyage_name(name_part);
}

bool load_failed() {
    report_file_error();
    return false;
}

// What ended update, when it did not convert the file.
std::string update_failure(const platform::ProgramEnd &end) {
    if (!end.started) return "update not found beside voyalog or in its libexec folder";
    if (end.signal == 0)
        return "update ended with exit status " + bare_number_text(end.exit_status);
    const std::string name = end.signal_name.empty() ? "" : " (" + end.signal_name + ")";
    return "update ended by signal " + bare_number_text(end.signal) + name;
}

// Says on row 24 why update did not convert the file, until a key is struck.
void report_update_failure(const platform::ProgramEnd &end) {
    clear_row_24();
    locate(24, 15);
    set_foreground(colours::blinking_yellow);
    print_text(update_failure(end));
    set_foreground(14);
    error_tone();
    strike_any_key();
    clear_row_24();
    print_at(25, 1, blank_line);
}

// Hands the old-format file to update, as the officer would type its name; false
// (reported) when update could not be started or ended with a failure.
bool run_update(const std::string &name) {
    clear_screen();
    print_at(10, 15, "I will NOW run UPDATE.EXE on this " + name + " file.");
    print_at(11, 15, "This LOADs & RESAVEs the file in the proper format.");
    strike_any_key();
    type_ahead(name.substr(0, 8) + "\r\r\r");
    const platform::ProgramEnd end =
        platform::backend->run_program("update", console_state().type_ahead_keys);
    console_state().type_ahead_keys.clear();
    if (end.succeeded()) return true;
    report_update_failure(end);
    return false;
}

// Listing of the load screen; false after "Disk Read Error" (folder unreadable
// or no voyage file in it).
bool list_voyage_files() {
    set_colours(colours::listing);
    clear_screen();
    auto names = voyage_file_names();
    if (!names || names->empty()) {
        report_disk_read_error();
        return false;
    }
    print_file_names(*names);
    return true;
}

bool delete_voyage_file(const std::string &name) {
    std::string part = name.substr(0, 8);
    return platform::is_plain_file_name(name) && remove_voyage_file(part);
}

// "FILE TO DELETE: ", asked again while the answer ends in "*".
std::string ask_file_to_delete() {
    std::string answer;
    do {
        clear_row_23();
        set_colours(colours::banner);
        locate(23, 1);
        answer = input_line("FILE TO DELETE: ");
    } while (answer.ends_with("*"));
    return answer;
}

// The prompt of the load screen, from "FILE TO LOAD: " until a file was loaded or
// the answer was empty (false) or a file was deleted (true: the listing again).
bool file_prompt() {
    for (;;) {
        clear_row_24();
        set_colours(14, 9);
        // A file loaded replaces the voyage in memory.
        if (voyage_unsaved()) print_at(24, 24, unsaved_voyage_text);
        clear_row_23();
        locate(23, 1);
        std::string answer = input_line("FILE TO LOAD: ");
        clear_row_24();
        bool deleting = answer == "DELETE";
        if (deleting) answer = ask_file_to_delete();
        set_colours(15, 9);
        if (answer.empty()) return false;
        std::string name = file_name_answer(answer);
        if (deleting) {
            if (delete_voyage_file(name)) return true;
            report_file_error();
        } else if (load_voyage_file(name)) {
            return false;
        }
    }
}

// The load screen from its prompt on.
void load_from_prompt() {
    while (file_prompt() && list_voyage_files()) {
    }
}

bool is_variant_of_working_file(const std::string &name) {
    return name == working_file ||
           (name.size() == 8 && name.substr(0, 7) == working_file.substr(0, 7) &&
            (name[7] == 'W' || name[7] == 'N'));
}

bool confirm_name_mismatch() {
    beep();
    print_at(24, 23, "Name mismatch.  OK to save (Y/N)?");
    wait_yes_no();
    return console_state().key_text == "Y";
}

// With slow-down points in memory nothing else can undo the plan: the officer is
// told that "S" now saves the voyage, so that it is not lost at quitting.
void reload_abandoned() {
    if (plan_state().slowdown_first != 0) {
        plan_state().reload_failed = 1;
        clear_row_24();
        print_at(24, 1,
                 "* No voyage file to reload: S saves this voyage with its slow-down points");
        strike_any_key();
    }
    console_state().key_text = "A";
}

} // namespace

bool load_voyage_file(const std::string &name) {
    if (!platform::is_plain_file_name(name)) return load_failed();
    const std::string part = name.substr(0, 8);
    for (bool updated = false;; updated = true) {
        auto text = read_voyage_text(part);
        if (!text) return load_failed();
        clear_screen();
        print_at(12, 32, "Loading " + name);
        auto data = parse_voyage(*text);
        if (!data) return load_failed();
        if (is_old_format(*data)) {
            // A file that update could not convert is not offered to it again.
            if (updated) return load_failed();
            if (!run_update(name)) return false;
            continue;
        }
        reset_voyage_state();
        put_voyage_in_memory(*data);
        mark_voyage_saved();
        working_file = part;
        load_state().file_loaded = 1;
        month_length();
        return true;
    }
}

void load_screen() {
    load_state().file_loaded = 0;
    if (list_voyage_files()) load_from_prompt();
}

void save_voyage() {
    bool keep_row_24 = false;
    for (;;) {
        if (!keep_row_24) clear_row_24();
        keep_row_24 = false;
        clear_row_23();
        locate(23, 25);
        std::string name = input_line("FILE TO SAVE: ");
        if (name.empty()) {
            clear_row_23();
            return;
        }
        clear_row_24();
        if (name.size() > voyage_name_width) {
            beep();
            continue;
        }
        name = upper_case(name);
        if (!wp[0].fixed_time.empty() && name.size() < 8) {
            beep();
            print_at(24, 18, "Improper file name.  This is a working file!");
            keep_row_24 = true;
            continue;
        }
        // A name that could reach outside the waypoint folder, or that no later load
        // or delete could name, is never written.
        if (!savable_name(name)) {
            report_file_error();
            continue;
        }
        if (!is_variant_of_working_file(name) && !confirm_name_mismatch()) continue;
        working_file = name;
        clear_row_23();
        print_at(23, 30, "Saving " + name);
        const auto written = write_voyage_text(name, format_voyage(voyage_in_memory()));
        if (written == platform::WriteResult::in_use) {
            // The voyage stays in memory; the message stays while the name is asked again.
            report_file_in_use(24);
            keep_row_24 = true;
            continue;
        }
        if (written != platform::WriteResult::written) {
            report_file_error();
            continue;
        }
        plan_state().reload_failed = 0; // a file holds the voyage again
        mark_voyage_saved();
        clear_row_23();
        return;
    }
}

void reload_working_file() {
    const int row = cursor_row();
    for (;;) {
        load_state().file_loaded = 0;
        if (!usable_voyage_name(working_file))
            report_disk_read_error();
        else if (!load_voyage_file(working_file))
            load_from_prompt();
        if (load_state().file_loaded) {
            clear_row_24();
            locate(row, 1);
            console_state().key_text.clear();
            return;
        }
        print_at(cursor_row(), 32, "Retry or Abort?");
        do wait_key();
        while (console_state().key_text != "R" && console_state().key_text != "A");
        if (console_state().key_text == "A") return reload_abandoned();
    }
}
