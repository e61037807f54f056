// The voyage file NAME.DAT in the waypoint folder: its format, its reader and writer
// and the listing of the folder.
// Records are lines ended by CR LF: the 21-item header, then for each waypoint 0 to
// wp_count a 9-item position record and a 12-item leg record, then the 3 chart
// notes; texts between double quotes, numbers as bare number texts.
#pragma once

#include "data/voyage_store.h"

#include "platform/platform.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One voyage as its file holds it.
struct VoyageData {
    VoyageHeader header;
    std::vector<Waypoint> points; // waypoints 0 to header.wp_count
    std::array<std::string, 3> notes;
};

// A larger file cannot have been written by the program and is taken as damaged.
constexpr size_t max_voyage_file_size = 1 << 20;

// The voyage in a file's text; nullopt when the text is larger than
// max_voyage_file_size, items are missing, a quote is not closed, a count
// (wp_count, pr_index, prev_pr_index) is not a whole number in 0..60, or a number
// lies outside single range. Items after the chart notes are not read.
std::optional<VoyageData> parse_voyage(const std::string &text);
// The file's text of a voyage: every record, CR LF ended; a double quote in a
// text is written as an apostrophe.
std::string format_voyage(const VoyageData &data);
// Calls visit on every text item of the voyage, in file order.
void for_each_text_item(VoyageData &data, const std::function<void(std::string &)> &visit);
// An old-format file: total_dist_text of waypoint 0 reads ".".
bool is_old_format(const VoyageData &data);
// True when text is a voyage file as this program, update or the earlier release
// writes one (either format): it reads as a voyage, and its texts are quoted and
// its numbers bare, item by item. A message file, which holds no quoted items, is
// none.
bool is_voyage_file_text(const std::string &text);

// The voyage store as a file holds it, and the store taking a file's voyage
// (header, waypoints 0 to wp_count, chart notes; later slots stay).
VoyageData voyage_in_memory();
void put_voyage_in_memory(const VoyageData &data);

// Whether the voyage in memory differs from the one last saved or loaded (or the
// empty voyage of a start or a new voyage), compared as the file would hold it.
void mark_voyage_saved();
bool voyage_unsaved();
// What the questions that would lose such a voyage say.
inline const std::string unsaved_voyage_text = "The voyage in memory is not saved";

// The waypoint folder of the set-up record's waypoint drive ("C" gives "C");
// "" when the drive is not one letter.
std::string waypoint_folder();
// Each letter a-z as its capital; other characters stay.
std::string upper_case(const std::string &text);
// A typed file name upper-cased, with a trailing ".DAT" removed.
std::string file_name_answer(const std::string &answer);
// The names of the voyage files that a typed name can reach (name part at most 8
// characters), as on disk, sorted; nullopt when the folder cannot be listed.
std::optional<std::vector<std::string>> voyage_file_names();
// Prints names from the cursor (rows 1-24), five to a row in columns of 16
// characters.
void print_file_names(const std::vector<std::string> &names);
// A voyage file as read: the local path it was found at, and its text.
struct VoyageFileText {
    std::string path;
    std::string text;
};
// Voyage file name_part.DAT: the file of that name, else (the folder read once) one
// whose name differs only in case; nullopt when name_part is no plain file name or
// the file cannot be read.
std::optional<VoyageFileText> read_voyage_file(const std::string &name_part);
// The text of read_voyage_file.
std::optional<std::string> read_voyage_text(const std::string &name_part);
// Writes name_part.DAT (the file that read_voyage_text finds, so a name on disk in
// other case is replaced, not doubled), replacing the old file only once complete;
// failed when name_part is no plain file name.
platform::WriteResult write_voyage_text(const std::string &name_part, const std::string &text,
                                        platform::WriteMode mode = platform::WriteMode::replace);
// Removes name_part.DAT (the file that read_voyage_text finds); false when
// name_part is no plain file name or the file could not be removed.
bool remove_voyage_file(const std::string &name_part);
// True when name_part is a plain file name and the waypoint drive names a folder.
bool usable_voyage_name(const std::string &name_part);
// The most characters of a voyage file's name part.
constexpr size_t voyage_name_width = 8;
// A name part that voyalog's save screen and voyroute import write: 1 to 8
// characters of printable ASCII, no blank at either end, none of / \ : * ? , " and
// no "." first nor ".." anywhere. So every listing, load and delete names the file
// again, and it lies inside the waypoint folder.
bool is_voyage_name(const std::string &name_part);
