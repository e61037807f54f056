/*
 * Turns voyage files into the voyage held in memory and back, and runs the load, save and delete
 * prompts around that. Loading goes from read_voyage_text through parse_voyage to
 * put_voyage_in_memory; a file in the old format is first handed to the update program and then
 * read again. Saving goes from voyage_in_memory through format_voyage to write_voyage_text. Both
 * directions walk the same field tables, which keeps reader and writer in step. file_loaded
 * carries the outcome of a load between the screens, and working_file holds the name last loaded
 * or accepted for saving.
 */
#include "voyage/voyage_file.h"

#include "nav/clock.h"
#include "nav/text_forms.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "setup/record_items.h"
#include "setup/setup_record.h"
#include "shell/console.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

// Becomes 1 once load_voyage_file has put a voyage in memory. load_screen and reload_working_file
// set it to 0 before they try, so a 1 afterwards means that this attempt succeeded.
int file_loaded = 0;

namespace {

// One item of a record: a text, a single, or a whole-number count 0..60.
template <typename Record>
using Field = std::variant<std::string Record::*, float Record::*, int Record::*>;

// Joins several lambdas into one object, so that std::visit picks the one that fits the type held
// by a Field. A new kind of field without a matching lambda fails to compile.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
// Lets the lambdas be passed without naming their types, which language versions before C++20 need
// spelled out.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

using H = VoyageHeader;
// The order here is the order of the items in the file, for reading and writing alike. Moving,
// adding or removing an entry changes the file format.
const std::array<Field<H>, 21> header_fields = {&H::wp_count,
                                                &H::dep_name,
                                                &H::arr_name,
                                                &H::initial_course_text,
                                                &H::dep_month,
                                                &H::pr_index,
                                                &H::prev_pr_index,
                                                &H::pr_avg_speed,
                                                &H::voyage_no,
                                                &H::arr_zone,
                                                &H::pr_date,
                                                &H::watch_officer,
                                                &H::pr_distance,
                                                &H::pr_speed_required,
                                                &H::pr_total_avg_speed,
                                                &H::pr_steaming_time,
                                                &H::pr_total_steaming_time,
                                                &H::arr_local_text,
                                                &H::pr_course_text,
                                                &H::req_speed_tenths,
                                                &H::pr_speed_tenths};

using W = Waypoint;
// A waypoint takes two records, these nine items and then the twelve of leg_fields. Both must be
// read and written in that order.
const std::array<Field<W>, 9> position_fields = {&W::lat_text,   &W::lon_text,    &W::lat_hemi,
                                                 &W::lon_hemi,   &W::lat_compact, &W::lon_compact,
                                                 &W::track_type, &W::course_text, &W::course};

const std::array<Field<W>, 12> leg_fields = {
    &W::eta,          &W::fixed_time, &W::speed_text,    &W::speed,
    &W::leg_dist,     &W::total_dist, &W::leg_dist_text, &W::total_dist_text,
    &W::speed_tenths, &W::label,      &W::lat_deg,       &W::lon_deg};

bool single_value(const std::string &item, float &value) {
    double v = number_value(item);
    // Written as a negated test so that NaN, which fails every such comparison, is refused as
    // well. A value such as 1e39 is beyond the largest float and must not reach the cast.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
    value = static_cast<float>(v);
    return true;
}

bool count_value(const std::string &item, int &value) {
    double v = number_value(item);
    // Refuses NaN, negative values, values above max_waypoint_index and fractions: 12.5 differs
    // from its floor of 12. What remains converts to int exactly and can serve as a waypoint
    // index.
    if (!(v >= 0 && v <= max_waypoint_index) || v != std::floor(v)) return false;
    value = static_cast<int>(v);
    return true;
}

// Takes one item per field, in table order. On a missing or unacceptable item it stops with the
// record partly filled, so the caller must discard the record.
template <typename R, size_t N>
bool read_record(ItemCursor &items, R &record, const std::array<Field<R>, N> &fields) {
    for (const Field<R> &field : fields) {
        std::string item;
        if (!items.next(item)) return false;
        bool ok = std::visit(Overloaded{[&](std::string R::*f) {
                                            record.*f = item;
                                            return true;
                                        },
                                        [&](float R::*f) { return single_value(item, record.*f); },
                                        [&](int R::*f) { return count_value(item, record.*f); }},
                             field);
        if (!ok) return false;
    }
    return true;
}

// The degrees of a position lie on the globe: latitude up to 90, longitude up to 180.
bool on_the_globe(const Waypoint &point) {
    return std::fabs(point.lat_deg) <= 90 && std::fabs(point.lon_deg) <= 180;
}

// The counterpart of read_record: texts become quoted items and numbers bare ones, joined to one
// record in table order.
template <typename R, size_t N>
std::string record_text(const R &record, const std::array<Field<R>, N> &fields) {
    std::vector<std::string> items;
    for (const Field<R> &field : fields)
        items.push_back(std::visit(
            Overloaded{[&](std::string R::*f) { return quoted_item(clean_quotes(record.*f)); },
                       [&](float R::*f) { return bare_number_text(record.*f); },
                       [&](int R::*f) { return bare_number_text(record.*f); }},
            field));
    return record_line(items);
}

template <typename R, size_t N>
void visit_texts(R &record, const std::array<Field<R>, N> &fields,
                 const std::function<void(std::string &)> &visit) {
    // get_if gives null for a field that holds a number, so just the texts are visited. f points
    // to a member pointer, hence the two asterisks.
    for (const Field<R> &field : fields)
        if (auto f = std::get_if<std::string R::*>(&field)) visit(record.**f);
}

bool ends_with(const std::string &text, const std::string &end) {
    // The sizes are compared first, because the unsigned subtraction would wrap round for a text
    // shorter than the ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The local path of name_part.DAT: the file of that name, else one whose name
// differs only in case, else the name itself.
std::string voyage_path(const std::string &name_part) {
    const std::string folder = waypoint_folder();
    const std::string wanted = name_part + ".DAT";
    std::string found = wanted;
    // When the folder cannot be listed, found keeps the wanted name, and the caller's own file
    // access decides the outcome.
    if (auto names = platform::backend->list_files(folder, ".DAT")) {
        for (const std::string &name : *names) {
            // An exact match wins even after a case variant was found: with "Trip.DAT" listed
            // before "TRIP.DAT", a search for "TRIP.DAT" ends on the latter.
            if (name == wanted) {
                found = name;
                break;
            }
            // found still equal to wanted means that no variant has been taken yet, so the first
            // one listed is kept.
            if (found == wanted && upper_case(name) == wanted) found = name;
        }
    }
    return folder + "/" + found;
}

bool usable_name(const std::string &name_part) {
    // The folder is empty when the set-up names no drive letter; a path built from it would then
    // start at the root.
    return platform::is_plain_file_name(name_part) && !waypoint_folder().empty();
}

// A name to save under: usable, without blanks at either end and without the
// wildcards "*" and "?", which the delete prompt could not name.
bool savable_name(const std::string &name_part) {
    // front and back need a name of at least one character; save_voyage has already returned on an
    // empty answer.
    return usable_name(name_part) && name_part.front() != ' ' && name_part.back() != ' ' &&
           name_part.find_first_of("*?") == std::string::npos;
}

// Returns false so that a failing load can report and leave in one statement.
bool load_failed() {
    report_file_error();
    return false;
}

// Says on row 24 why update did not convert the file, until a key is struck.
void report_update_failure(int status) {
    clear_row_24();
    locate(24, 15);
    set_foreground(colours::blinking_yellow);
    // A negative status stands for a program that could not be started; other values are its own
    // exit status.
    print_text(status < 0 ? "update not found beside voyalog"
                          : "update ended with exit status " + bare_number_text(status));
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
    // The first return ends the name at update's prompt, and the second answers the following
    // prompt with a blank, on which update_run returns 0.
    type_ahead(name.substr(0, 8) + "\r\r\r");
    const int status = platform::backend->run_program("update", type_ahead_keys);
    // Keys that update did not take are dropped, so they cannot answer voyalog's own prompts.
    type_ahead_keys.clear();
    // update_run returns 0 on a blank answer even after a failed conversion. load_voyage_file
    // therefore reads the file again and tests its format instead of relying on this status.
    if (status == 0) return true;
    report_update_failure(status);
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
    // The name is checked whole and again after the cut to eight characters, and the path is built
    // from the cut name.
    return platform::is_plain_file_name(name) && usable_name(part) &&
           platform::backend->remove_file(voyage_path(part));
}

// "FILE TO DELETE: ", asked again while the answer ends in "*".
std::string ask_file_to_delete() {
    std::string answer;
    // An empty answer ends the loop too, and file_prompt then leaves the load screen without
    // deleting anything.
    do {
        clear_row_23();
        set_colours(colours::banner);
        locate(23, 1);
        answer = input_line("FILE TO DELETE: ");
    } while (ends_with(answer, "*"));
    return answer;
}

// The prompt of the load screen, from "FILE TO LOAD: " until a file was loaded or
// the answer was empty (false) or a file was deleted (true: the listing again).
bool file_prompt() {
    for (;;) {
        clear_row_24();
        set_colours(14, 9);
        clear_row_23();
        locate(23, 1);
        std::string answer = input_line("FILE TO LOAD: ");
        // Compared before file_name_answer drops the extension, so a voyage file called DELETE can
        // still be loaded by answering "DELETE.DAT".
        bool deleting = answer == "DELETE";
        if (deleting) answer = ask_file_to_delete();
        set_colours(15, 9);
        if (answer.empty()) return false;
        std::string name = file_name_answer(answer);
        if (deleting) {
            // After a deletion the listing is out of date, and true makes load_from_prompt draw it
            // again. A failed deletion stays at the prompt.
            if (delete_voyage_file(name)) return true;
            report_file_error();
        } else if (load_voyage_file(name)) {
            return false;
        }
    }
}

// The load screen from its prompt on.
void load_from_prompt() {
    // The loop goes round once per deletion. It also ends when the new listing fails, for example
    // after the last voyage file was deleted.
    while (file_prompt() && list_voyage_files()) {
    }
}

// Accepts the working file's own name, or one of eight characters that shares its first seven and
// ends in W or N. With "VOY0001A" as the working file, "VOY0001W" and "VOY0001N" pass. A working
// file of fewer than seven characters has no such variants, since the two prefixes then differ in
// length.
bool is_variant_of_working_file(const std::string &name) {
    return name == working_file ||
           (name.size() == 8 && name.substr(0, 7) == working_file.substr(0, 7) &&
            (name[7] == 'W' || name[7] == 'N'));
}

bool confirm_name_mismatch() {
    beep();
    print_at(24, 23, "Name mismatch.  OK to save (Y/N)?");
    wait_yes_no();
    // Relies on wait_yes_no leaving the answer in key_text; whatever is not "Y" counts as a
    // refusal.
    return key_text == "Y";
}

} // namespace

std::optional<VoyageData> parse_voyage(const std::string &text) {
    // The size is tested before the text is split, which bounds the work and memory spent on an
    // oversized file.
    if (text.size() > max_voyage_file_size) return std::nullopt;
    auto all = read_record_items(text);
    if (!all) return std::nullopt;
    ItemCursor items(*all);
    VoyageData data;
    if (!read_record(items, data.header, header_fields)) return std::nullopt;
    // A report is one of the voyage's waypoints.
    const VoyageHeader &h = data.header;
    // count_value has already kept both indexes from being negative, so an upper limit is enough
    // here.
    if (h.pr_index > h.wp_count || h.prev_pr_index > h.wp_count) return std::nullopt;
    // Waypoints 0 to wp_count are stored, so a count of 3 means four of them. Hence points holds
    // at least one element, which is_old_format depends on.
    data.points.resize(data.header.wp_count + 1);
    for (Waypoint &point : data.points)
        if (!read_record(items, point, position_fields) || !read_record(items, point, leg_fields) ||
            !on_the_globe(point))
            return std::nullopt;
    // The notes are the last items taken; the text beyond them is not examined.
    for (std::string &note : data.notes)
        if (!items.next(note)) return std::nullopt;
    return data;
}

// Writes the header, two records per waypoint and one record of notes, the order in which
// parse_voyage reads. header.wp_count must be one less than the number of points, or the result
// cannot be read back correctly; voyage_in_memory sees to that.
std::string format_voyage(const VoyageData &data) {
    std::string text = record_text(data.header, header_fields);
    for (const Waypoint &point : data.points)
        text += record_text(point, position_fields) + record_text(point, leg_fields);
    return text + record_line({quoted_item(clean_quotes(data.notes[0])),
                               quoted_item(clean_quotes(data.notes[1])),
                               quoted_item(clean_quotes(data.notes[2]))});
}

// visit gets a reference to the stored text and may change it in place. Numbers are passed over.
void for_each_text_item(VoyageData &data, const std::function<void(std::string &)> &visit) {
    visit_texts(data.header, header_fields, visit);
    for (Waypoint &point : data.points) {
        visit_texts(point, position_fields, visit);
        visit_texts(point, leg_fields, visit);
    }
    for (std::string &note : data.notes) visit(note);
}

// One item decides for the whole file: the old format wrote an empty text as ".", and this looks
// for it at waypoint 0. points must not be empty.
bool is_old_format(const VoyageData &data) {
    return data.points[0].total_dist_text == ".";
}

VoyageData voyage_in_memory() {
    // The count in memory is limited before it sets the range to copy. A count of -1 would copy
    // just waypoint 0, and one above max_waypoint_index stops at that index.
    const int count = std::clamp(voyage.wp_count, 0, max_waypoint_index);
    VoyageData data{voyage, {wp.begin(), wp.begin() + count + 1}, chart_notes};
    // The limited count goes into the copy too, so that the header agrees with the number of
    // points.
    data.header.wp_count = count;
    return data;
}

// data.points must fit into wp; parse_voyage allows at most max_waypoint_index + 1 of them. Slots
// beyond the last copied point keep what they held.
void put_voyage_in_memory(const VoyageData &data) {
    voyage = data.header;
    std::copy(data.points.begin(), data.points.end(), wp.begin());
    chart_notes = data.notes;
}

// Worked out from the set-up at each call, so a changed drive takes effect at once. The drive must
// be one letter, in either case; anything else gives an empty text, which callers treat as no
// folder.
std::string waypoint_folder() {
    const std::string drive = upper_case(setup.waypoint_drive);
    if (drive.size() != 1 || drive[0] < 'A' || drive[0] > 'Z') return "";
    return platform::local_path(drive + ":");
}

std::string upper_case(const std::string &text) {
    std::string result = text;
    // Just the letters a to z change, independent of the locale; other bytes stay as they are.
    for (char &c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string file_name_answer(const std::string &answer) {
    std::string name = upper_case(answer);
    // One extension is removed at most, so "trip.dat" becomes "TRIP". An answer of just ".DAT"
    // becomes empty.
    if (ends_with(name, ".DAT")) name.erase(name.size() - 4);
    return name;
}

// No value means that the folder is unknown or cannot be listed; an empty list means that it was
// read but holds no usable name.
std::optional<std::vector<std::string>> voyage_file_names() {
    const std::string folder = waypoint_folder();
    if (folder.empty()) return std::nullopt;
    auto names = platform::backend->list_files(folder, ".DAT");
    if (!names) return std::nullopt;
    std::vector<std::string> reachable;
    // The limits allow one to eight characters before the four of ".DAT". Longer names are left
    // out because the prompts use eight characters at most.
    for (const std::string &name : *names)
        if (name.size() > 4 && name.size() <= 12 && platform::is_plain_file_name(name))
            reachable.push_back(name);
    return reachable;
}

void print_file_names(const std::vector<std::string> &names) {
    constexpr size_t per_row = 5, cell = 16;
    for (size_t i = 0; i < names.size(); i += per_row) {
        std::string row;
        // Names are padded to 16 columns, so a name of 12 gets four blanks. The inner min keeps
        // the unsigned subtraction from wrapping, and the outer max leaves one blank after a name
        // that fills its cell.
        for (size_t k = i; k < std::min(i + per_row, names.size()); ++k)
            row += names[k] +
                   std::string(std::max<size_t>(cell - std::min(cell, names[k].size()), 1), ' ');
        row.erase(row.find_last_not_of(' ') + 1);
        print_line(row);
    }
}

std::optional<std::string> read_voyage_text(const std::string &name_part) {
    if (!usable_name(name_part)) return std::nullopt;
    return platform::backend->read_file(voyage_path(name_part));
}

bool write_voyage_text(const std::string &name_part, const std::string &text) {
    return usable_name(name_part) && platform::backend->write_file(voyage_path(name_part), text);
}

bool load_voyage_file(const std::string &name) {
    if (!platform::is_plain_file_name(name)) return load_failed();
    const std::string part = name.substr(0, 8);
    // Runs at most twice: once on the file as found and once more after update has converted it.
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
            // run_update has already told the officer what went wrong, so there is no second
            // report here.
            if (!run_update(name)) return false;
            continue;
        }
        // The reset waits until the file has parsed and proved to be in the current format, so a
        // failed load leaves the voyage in memory alone. It has to precede the copy, or it could
        // undo parts of the new voyage.
        reset_voyage_state();
        put_voyage_in_memory(*data);
        working_file = part;
        file_loaded = 1;
        month_length();
        return true;
    }
}

void load_screen() {
    file_loaded = 0;
    if (list_voyage_files()) load_from_prompt();
}

void save_voyage() {
    // Keeps the message about an improper name on row 24 through the next prompt, which would
    // otherwise clear it at once.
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
        if (name.size() > 8) {
            beep();
            continue;
        }
        name = upper_case(name);
        // While waypoint 0 has a fixed time, the name must use all eight characters.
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
        // Set before the write, so that a retry under the same name after a failed write does not
        // ask about a mismatch again.
        working_file = name;
        clear_row_23();
        print_at(23, 30, "Saving " + name);
        if (!write_voyage_text(name, format_voyage(voyage_in_memory()))) {
            report_file_error();
            continue;
        }
        clear_row_23();
        return;
    }
}

void reload_working_file() {
    // The load screens move the cursor, so the caller's row is noted here and restored after
    // success.
    const int row = cursor_row();
    for (;;) {
        file_loaded = 0;
        if (!usable_name(working_file))
            report_disk_read_error();
        else if (!load_voyage_file(working_file))
            load_from_prompt();
        // Tests the flag because the voyage may have come from the prompt instead of the working
        // file. Leaving that prompt with a blank answer leads to the question below.
        if (file_loaded) {
            clear_row_24();
            locate(row, 1);
            key_text.clear();
            return;
        }
        print_at(cursor_row(), 32, "Retry or Abort?");
        do wait_key();
        while (key_text != "R" && key_text != "A");
        // After an abort file_loaded stays 0, which tells the caller that no voyage was loaded.
        if (key_text == "A") return;
    }
}
