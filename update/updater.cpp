/*
 * Converts voyage files one at a time at a prompt. update_run reads the set-up file, takes one
 * listing of names and then hands each answer to convert_voyage_file until the answer is blank. A
 * conversion reads the file, parses it into VoyageData, clears the texts that are a lone "." and
 * writes the formatted result back to the path it came from. The set-up must be read first,
 * because the folder is derived from setup.waypoint_drive. A failed conversion is reported and
 * leads back to the prompt, so it does not end the run.
 */
#include "update/updater.h"

#include "console/console.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "setup/setup_record.h"

#include <array>

namespace {

const std::array<std::string, 8> information_box = {
    "               This is the UPDATE.EXE Program !                 ",
    " This program allows you to update your data (.DAT) files.      ",
    " You will first load the file, it will be converted and         ",
    " then be resaved under the same name without any '.' for        ",
    " the NULL statements.  Simply enter the filename as listed      ",
    " above.  The .DAT extension can be left off if desired.  Read   ",
    " the README.DOC for an explanation of when to use this routine. ",
    "           LEAVE THE NAME BLANK AND HIT ENTER TO RETURN         "};

// Reads the set-up file, offering it again after each failure; false after the
// third failure.
bool start() {
    for (int failures = 0;;) {
        set_colours(colours::listing);
        clear_screen();
        if (read_setup_file()) return true;
        beep();
        clear_screen();
        print_at(1, 1, "Error. Check drive! Any key to continue.");
        // Keys typed before the message appeared are dropped, so the wait is for a key struck in
        // answer to it.
        platform::backend->discard_typed_ahead();
        wait_key();
        if (++failures == 3) {
            clear_screen();
            return false;
        }
    }
}

// The listing of the voyage files read at start: converting a file replaces it
// under its own name, so the folder's names stay as they were.
void show_listing(const std::optional<std::vector<std::string>> &names) {
    clear_screen();
    // A folder that cannot be listed and a folder without voyage files get the same message.
    if (names && !names->empty())
        print_file_names(*names);
    else
        print_at(1, 1, "No .DAT files found on drive " + setup.waypoint_drive + ":");
}

void show_information_box() {
    set_colours(colours::panel);
    // The eight lines fill rows 14 to 21, which leaves row 23 free for the prompt and the
    // messages.
    for (size_t i = 0; i < information_box.size(); ++i)
        print_at(14 + static_cast<int>(i), 9, information_box[i]);
}

void show_on_row_23(const std::string &text) {
    // The row is blanked first, so a shorter text leaves no tail of a longer one behind it.
    print_at(23, 1, blank_line);
    print_at(23, 1, text);
}

void conversion_failed(const std::string &text) {
    beep();
    show_on_row_23(text);
    // The keys voyalog typed ahead must not strike the key before the officer has read it.
    platform::backend->discard_typed_ahead();
    strike_any_key();
}

} // namespace

void convert_old_texts(VoyageData &data) {
    for_each_text_item(data, [](std::string &text) {
        if (text == ".") text.clear();
    });
}

void convert_voyage_file(const std::string &name) {
    const std::string part = name.substr(0, 8);
    // The whole answer must be a plain file name, but just its first eight characters select the
    // file. The messages keep showing the answer in full.
    auto file = platform::is_plain_file_name(name) ? read_voyage_file(part) : std::nullopt;
    if (!file) return conversion_failed("Error loading " + name + ".  The file is unchanged.");
    clear_screen();
    show_on_row_23("Loading " + name);
    // Nothing is written until the whole text has parsed, so a damaged file is never replaced by a
    // partial one.
    auto data = parse_voyage(file->text);
    if (!data) return conversion_failed("Error loading " + name + ".  The file is unchanged.");
    convert_old_texts(*data);
    clear_screen();
    show_on_row_23("RE-Saving " + name + " with corrected format!");
    // The converted text replaces the very file that was read.
    const auto written = platform::backend->write_file(file->path, format_voyage(*data));
    if (written == platform::WriteResult::in_use)
        return conversion_failed(name + " is in use by another program.  The file is unchanged.");
    // in_use has its own message above; whatever else is not written ends here.
    if (written != platform::WriteResult::written)
        return conversion_failed("Error saving " + name + ".  The file is unchanged.");
    print_at(23, 1, blank_line);
}

int update_run() {
    if (!start()) return 1;
    const auto names = voyage_file_names();
    for (;;) {
        show_listing(names);
        show_information_box();
        set_colours(colours::listing);
        locate(23, 1);
        std::string answer = input_line("FILE NAME TO LOAD & RESAVE (UPDATE): ");
        if (answer.empty()) {
            clear_screen();
            refresh_screen();
            return 0;
        }
        convert_voyage_file(file_name_answer(answer));
    }
}
