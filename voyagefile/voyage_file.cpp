/*
 * Converts between the text of a voyage file and the voyage in memory, and finds, reads, writes
 * and removes such files in the waypoint folder. parse_voyage and format_voyage walk the same
 * field tables, so the item order is fixed in one place. put_voyage_in_memory and voyage_in_memory
 * link their VoyageData with the shared globals. Unsaved changes are found by comparing the
 * formatted voyage with the text kept by mark_voyage_saved, which therefore has to be called after
 * a load or save. File access starts from waypoint_folder, which depends on the set-up.
 */
#include "voyagefile/voyage_file.h"

#include "console/screen.h"
#include "data/record_items.h"

#include "platform/module_state.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "sailing/text_forms.h"
#include "setup/setup_record.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace {

// One item of a record: a text, a track type or a hemisphere (their texts), a
// single, or a whole-number count 0..60.
template <typename Record>
using Field = std::variant<std::string Record::*, TrackType Record::*, Hemisphere Record::*,
                           float Record::*, int Record::*>;

// Texts, track types and hemispheres are quoted items.
template <typename R> bool is_quoted(const Field<R> &field) {
    // Must agree with the alternatives that record_text quotes. Otherwise quoted_as_written would
    // refuse files that format_voyage wrote.
    return std::holds_alternative<std::string R::*>(field) ||
           std::holds_alternative<TrackType R::*>(field) ||
           std::holds_alternative<Hemisphere R::*>(field);
}

// Merges the lambdas given to std::visit into one callable, with one lambda for each kind of
// field.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

using H = VoyageHeader;
// Item order of the header record, shared by the reader, the writer and the quoting check. A
// change here makes existing files unreadable.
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
// First of the two records of a waypoint; leg_fields follows it. Together they account for 21
// items per waypoint.
const std::array<Field<W>, 9> position_fields = {&W::lat_text,   &W::lon_text,    &W::lat_hemi,
                                                 &W::lon_hemi,   &W::lat_compact, &W::lon_compact,
                                                 &W::track_type, &W::course_text, &W::course};

const std::array<Field<W>, 12> leg_fields = {
    &W::eta,          &W::fixed_time, &W::speed_text,    &W::speed,
    &W::leg_dist,     &W::total_dist, &W::leg_dist_text, &W::total_dist_text,
    &W::speed_tenths, &W::label,      &W::lat_deg,       &W::lon_deg};

bool single_value(const std::string &item, float &value) {
    double v = number_value(item);
    // The negation turns NaN away together with values too large for a float, whose conversion
    // would be undefined.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
    value = static_cast<float>(v);
    return true;
}

bool count_value(const std::string &item, int &value) {
    double v = number_value(item);
    // Accepts whole numbers from 0 to max_waypoint_index, so 7 passes while 7.5, -1 and NaN fail.
    // parse_voyage sizes its list of points by such a count.
    if (!(v >= 0 && v <= max_waypoint_index) || v != std::floor(v)) return false;
    value = static_cast<int>(v);
    return true;
}

// Stops at the first item that is missing or does not fit, leaving the later fields untouched. A
// false result therefore means that the record is unusable.
template <typename R, size_t N>
bool read_record(ItemCursor &items, R &record, const std::array<Field<R>, N> &fields) {
    for (const Field<R> &field : fields) {
        std::string item;
        if (!items.next(item)) return false;
        bool ok = std::visit(Overloaded{[&](std::string R::*f) {
                                            record.*f = item;
                                            return true;
                                        },
                                        [&](TrackType R::*f) {
                                            // Unlike a number, a track type or hemisphere cannot
                                            // fail the record here: whatever track_of or
                                            // hemisphere_of returns is stored.
                                            record.*f = track_of(item);
                                            return true;
                                        },
                                        [&](Hemisphere R::*f) {
                                            record.*f = hemisphere_of(item);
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

template <typename R, size_t N>
std::string record_text(const R &record, const std::array<Field<R>, N> &fields) {
    std::vector<std::string> items;
    // Track types and hemispheres are turned back into their texts before quoting, so on disk they
    // look like other text items.
    for (const Field<R> &field : fields)
        items.push_back(std::visit(
            Overloaded{[&](std::string R::*f) { return quoted_item(clean_quotes(record.*f)); },
                       [&](TrackType R::*f) { return quoted_item(track_text(record.*f)); },
                       [&](Hemisphere R::*f) { return quoted_item(hemisphere_letter(record.*f)); },
                       [&](float R::*f) { return bare_number_text(record.*f); },
                       [&](int R::*f) { return bare_number_text(record.*f); }},
            field));
    return record_line(items);
}

template <typename R, size_t N>
void visit_texts(R &record, const std::array<Field<R>, N> &fields,
                 const std::function<void(std::string &)> &visit) {
    // Track types and hemispheres are not strings here, so visit never sees them, although the
    // file holds them as quoted texts.
    for (const Field<R> &field : fields)
        if (auto f = std::get_if<std::string R::*>(&field)) visit(record.**f);
}

// True when the items from at on are quoted where the record has texts and bare
// where it has numbers, as the writer leaves them; at moves past the record.
template <typename R, size_t N>
bool quoted_as_written(const std::vector<RecordItem> &items, size_t &at,
                       const std::array<Field<R>, N> &fields) {
    // at advances with each item compared, so the caller can go on with the next record. The range
    // test comes first and stops the check when the items run out.
    for (const Field<R> &field : fields)
        if (at >= items.size() || items[at++].quoted != is_quoted(field)) return false;
    return true;
}

// The local path of name_part.DAT: the file of that name, else one whose name
// differs only in case, else the name itself.
std::string voyage_path(const std::string &name_part) {
    const std::string folder = waypoint_folder();
    const std::string wanted = name_part + ".DAT";
    // Without a listing the wanted name is used as it stands, and the file operation that follows
    // finds out whether it exists.
    auto names = platform::backend->list_files(folder, ".DAT");
    return folder + "/" + (names ? platform::name_in_listing(*names, wanted) : wanted);
}

} // namespace

// Asks for less than is_voyage_name: enough to look for a file, with no limit on length or
// characters.
bool usable_voyage_name(const std::string &name_part) {
    return platform::is_plain_file_name(name_part) && !waypoint_folder().empty();
}

bool is_voyage_name(const std::string &name_part) {
    // Admits printable ASCII from blank to tilde, except the comma and the double quote, both of
    // which have a meaning in the record text.
    const auto ascii = [](char c) { return c >= ' ' && c <= '~' && c != ',' && c != '"'; };
    return name_part.size() <= voyage_name_width && platform::is_savable_file_name(name_part) &&
           name_part.front() != '.' && std::all_of(name_part.begin(), name_part.end(), ascii);
}

std::optional<VoyageData> parse_voyage(const std::string &text) {
    // Checked before splitting, so that an oversized text costs no further work.
    if (text.size() > max_voyage_file_size) return std::nullopt;
    auto all = read_record_items(text);
    if (!all) return std::nullopt;
    ItemCursor items(*all);
    VoyageData data;
    if (!read_record(items, data.header, header_fields)) return std::nullopt;
    // A report is one of the voyage's waypoints.
    const VoyageHeader &h = data.header;
    // With a wp_count of 5, report indexes 0 to 5 are accepted and 6 is refused.
    if (h.pr_index > h.wp_count || h.prev_pr_index > h.wp_count) return std::nullopt;
    // The count is the index of the last waypoint, so one more element is needed. Even a count of
    // 0 gives one point.
    data.points.resize(data.header.wp_count + 1);
    for (Waypoint &point : data.points)
        if (!read_record(items, point, position_fields) || !read_record(items, point, leg_fields) ||
            !on_the_globe(point))
            return std::nullopt;
    for (std::string &note : data.notes)
        if (!items.next(note)) return std::nullopt;
    return data;
}

// The points written are those in data.points, while a reader goes by header.wp_count; the caller
// must keep the two in agreement.
std::string format_voyage(const VoyageData &data) {
    std::string text = record_text(data.header, header_fields);
    for (const Waypoint &point : data.points)
        text += record_text(point, position_fields) + record_text(point, leg_fields);
    return text + record_line({quoted_item(clean_quotes(data.notes[0])),
                               quoted_item(clean_quotes(data.notes[1])),
                               quoted_item(clean_quotes(data.notes[2]))});
}

// Goes through the texts in file order, and visit may alter them in place. convert_old_texts uses
// this to reach the texts without knowing the fields.
void for_each_text_item(VoyageData &data, const std::function<void(std::string &)> &visit) {
    visit_texts(data.header, header_fields, visit);
    for (Waypoint &point : data.points) {
        visit_texts(point, position_fields, visit);
        visit_texts(point, leg_fields, visit);
    }
    for (std::string &note : data.notes) visit(note);
}

// Looks at waypoint 0 alone, so points must hold at least one element, as the results of
// parse_voyage and voyage_in_memory do.
bool is_old_format(const VoyageData &data) {
    return data.points[0].total_dist_text == ".";
}

// Stricter than parse_voyage, which does not look at quoting: a count written in quotes may parse,
// but is refused here.
bool is_voyage_file_text(const std::string &text) {
    auto data = parse_voyage(text);
    if (!data) return false;
    // The same text has just been split inside parse_voyage, so this second split has a value and
    // can be used without a test.
    auto items = read_record_items(text);
    size_t at = 0;
    if (!quoted_as_written(*items, at, header_fields)) return false;
    // Runs to wp_count inclusive, matching the number of points that parse_voyage read.
    for (int i = 0; i <= data->header.wp_count; ++i)
        if (!quoted_as_written(*items, at, position_fields) ||
            !quoted_as_written(*items, at, leg_fields))
            return false;
    for (size_t k = 0; k < data->notes.size(); ++k)
        if (at >= items->size() || !(*items)[at++].quoted) return false;
    return true;
}

VoyageData voyage_in_memory() {
    // Guards the copy below against a count outside the array. The limited value is also stored in
    // the result, so header and points agree.
    const int count = std::clamp(voyage.wp_count, 0, max_waypoint_index);
    VoyageData data{voyage, {wp.begin(), wp.begin() + count + 1}, chart_notes};
    data.header.wp_count = count;
    return data;
}

// Overwrites waypoints 0 to the last one given; higher slots are left alone. The caller must not
// pass more points than wp can hold.
void put_voyage_in_memory(const VoyageData &data) {
    voyage = data.header;
    std::copy(data.points.begin(), data.points.end(), wp.begin());
    chart_notes = data.notes;
}

namespace {
// The file text of the voyage as last saved or loaded; none before the first.
struct SavedVoyage {
    std::optional<std::string> text;
};
SavedVoyage saved_voyage;
// Registers how to forget the saved text, so that a reset of the module state returns to the
// condition before the first load or save.
const platform::StateReset saved_voyage_reset{[] { saved_voyage.text.reset(); }};
} // namespace

void mark_voyage_saved() {
    // Keeps the voyage as this code formats it instead of the bytes of the file, so a file that
    // was merely laid out differently does not count as changed.
    saved_voyage.text = format_voyage(voyage_in_memory());
}

bool voyage_unsaved() {
    // Before the first load or save the comparison is with an empty voyage: a default header, one
    // default waypoint and empty notes. An untouched voyage therefore needs no saving.
    const std::string saved = saved_voyage.text.value_or(format_voyage({{}, {Waypoint{}}, {}}));
    return format_voyage(voyage_in_memory()) != saved;
}

std::string waypoint_folder() {
    const std::string drive = upper_case(setup.waypoint_drive);
    // Exactly one letter is accepted, so "c" works, while "C:" and an empty setting give no
    // folder.
    if (drive.size() != 1 || drive[0] < 'A' || drive[0] > 'Z') return "";
    return platform::local_path(drive + ":");
}

std::string upper_case(const std::string &text) {
    std::string result = text;
    // Works on ASCII letters alone, so the result does not depend on the locale.
    for (char &c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string file_name_answer(const std::string &answer) {
    std::string name = upper_case(answer);
    // Tested after the change to capitals, so ".dat" in any mix of cases is recognised. The
    // extension is removed once.
    if (name.ends_with(".DAT")) name.erase(name.size() - 4);
    return name;
}

std::optional<std::vector<std::string>> voyage_file_names() {
    const std::string folder = waypoint_folder();
    // An unknown folder is reported like an unreadable one, by no value, which callers can tell
    // from an empty list.
    if (folder.empty()) return std::nullopt;
    auto names = platform::backend->list_files(folder, ".DAT");
    if (!names) return std::nullopt;
    std::vector<std::string> reachable;
    // At most twelve characters, eight plus ".DAT", are let through, since longer names cannot be
    // given whole at the prompts.
    for (const std::string &name : *names)
        if (name.size() > 4 && name.size() <= 12 && platform::is_plain_file_name(name))
            reachable.push_back(name);
    return reachable;
}

void print_file_names(const std::vector<std::string> &names) {
    constexpr size_t per_row = 5, cell = 16;
    // The rows short enough never wrap, so of a listing that scrolls only its last
    // rows stay on the screen, above the row the scrolling empties; the rows before
    // them are not drawn at all.
    constexpr size_t rows_kept = platform::screen_rows - 2;
    // Rounds up, so 11 names make three rows.
    const size_t rows = (names.size() + per_row - 1) / per_row;
    // Skips whole rows, so the columns stay aligned. If 23 rows are kept, 120 names make 24 rows
    // and drawing starts at name 5, the first of the second row.
    for (size_t i = rows > rows_kept ? (rows - rows_kept) * per_row : 0; i < names.size();
         i += per_row) {
        std::string row;
        for (size_t k = i; k < std::min(i + per_row, names.size()); ++k)
            row += names[k] +
                   std::string(std::max<size_t>(cell - std::min(cell, names[k].size()), 1), ' ');
        // The padding after the last name is cut off, because a full row of five cells would be 80
        // characters long.
        row.erase(row.find_last_not_of(' ') + 1);
        print_line(row);
    }
}

// Returns the path together with the text, so that a caller such as convert_voyage_file can write
// back to the very file it read, even if its name differs in case.
std::optional<VoyageFileText> read_voyage_file(const std::string &name_part) {
    if (!usable_voyage_name(name_part)) return std::nullopt;
    // The file of that very name needs no look at the folder.
    const std::string exact = waypoint_folder() + "/" + name_part + ".DAT";
    if (auto text = platform::backend->read_file(exact)) return VoyageFileText{exact, *text};
    const std::string path = voyage_path(name_part);
    // The search came back with the name already tried, so a second read would be pointless.
    if (path == exact) return std::nullopt;
    if (auto text = platform::backend->read_file(path)) return VoyageFileText{path, *text};
    return std::nullopt;
}

std::optional<std::string> read_voyage_text(const std::string &name_part) {
    auto file = read_voyage_file(name_part);
    if (!file) return std::nullopt;
    return file->text;
}

platform::WriteResult write_voyage_text(const std::string &name_part, const std::string &text,
                                        platform::WriteMode mode) {
    // An unusable name is reported as failed before a path is built from it.
    if (!usable_voyage_name(name_part)) return platform::WriteResult::failed;
    return platform::backend->write_file(voyage_path(name_part), text, mode);
}

bool remove_voyage_file(const std::string &name_part) {
    // The name is checked first, so nothing is removed while the waypoint folder is unknown.
    return usable_voyage_name(name_part) && platform::backend->remove_file(voyage_path(name_part));
}
