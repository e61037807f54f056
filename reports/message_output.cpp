#include "reports/message_output.h"

#include "console/console.h"
#include "platform/control_bytes.h"
#include "platform/module_state.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "setup/setup_record.h"
#include "voyagefile/voyage_file.h"

#include <algorithm>
#include <cctype>

OutputState &output_state() {
    static OutputState state;
    return state;
}

namespace {

// The open output: the text written so far, and for a file its path. The text
// reaches the printer or the disk in one piece when the output is closed.
// File-local: it lasts from choose_output to close_output, and only those calls
// and write_output_line here reach it.
std::string channel_text;
std::string channel_path;
// The screen rows taken by the lines shown since the output was opened.
int shown_rows = 0;

const platform::StateReset state_reset{[] {
    output_state() = {};
    channel_text.clear();
    channel_path.clear();
    shown_rows = 0;
}};

// True when every folder named in path (separated by "\" or "/") is a plain name,
// so that the path stays inside the folder it starts from.
bool stays_inside(const std::string &path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
        std::string folder = path.substr(start, end - start);
        if (!folder.empty() && !platform::is_plain_file_name(folder)) return false;
        start = end + 1;
    }
    return true;
}

// The local folder of the e-mail directory, its folders found without regard to
// case as voyage files are; "" when it is not of the form "X:" or "X:\FOLDER", or
// would leave the folder of drive X.
std::string message_folder() {
    const std::string &dir = setup.email_dir;
    if (dir.size() < 2 || !std::isalpha(static_cast<unsigned char>(dir[0])) || dir[1] != ':' ||
        !stays_inside(dir.substr(2)))
        return "";
    return platform::folder_on_disk(
        platform::local_path(upper_case(dir.substr(0, 1)) + dir.substr(1)));
}

// The local path of message file name in folder, the e-mail directory's (from
// message_folder); "" when there is no folder, or the name could leave it ("/",
// "\", "..", ":" or a control character) or is refused as a voyage file name is (a
// blank at either end, blanks only, "*" or "?").
std::string message_file_path(const std::string &folder, const std::string &name) {
    if (folder.empty() || !platform::is_savable_file_name(name)) return "";
    return folder + "/" + name + ".DAT";
}

// A line shown below the output dialogue.
void show_line(const std::string &line) {
    const int cols = platform::screen_cols;
    shown_rows += std::max(1, (static_cast<int>(line.size()) + cols - 1) / cols);
    print_line(line);
}

// The reason of a failed file operation as the report shows it after its file or
// folder.
std::string reason_text(platform::FileError error) {
    using platform::FileError;
    switch (error) {
    case FileError::none: return "not written";
    case FileError::no_such_folder: return "no such folder";
    case FileError::disk_full: return "disk full";
    case FileError::read_only: return "read-only";
    case FileError::permission_denied: return "permission denied";
    case FileError::name_refused: return "name refused";
    case FileError::not_a_file: return "not a file";
    case FileError::other: break;
    }
    return "write error";
}

// what + ": " + the reason the backend gives for its latest file failure.
std::string backend_reason(const std::string &what) {
    return what + ": " + reason_text(platform::backend->last_file_error());
}

// A failure of the open output: nothing of it is kept, what it showed from
// saved_row down is wiped (saved_row moves up by the rows a long message scrolled
// the screen), the failure is reported (a file in use as such, another with its
// reason) and the cursor goes back to column 1 of saved_row.
void output_failed(const std::string &reason = "",
                   platform::WriteResult written = platform::WriteResult::failed) {
    channel_text.clear();
    output_state().saved_row = std::clamp(cursor_row() - shown_rows, 1, output_state().saved_row);
    for (int r = output_state().saved_row; r <= platform::screen_rows; ++r)
        print_at(r, 1, blank_line);
    if (output_state().output_mode == "P") {
        report_printer_error();
    } else if (written == platform::WriteResult::in_use) {
        report_file_in_use(24);
        clear_row_24();
    } else {
        report_email_error(reason);
    }
    locate(output_state().saved_row, 1);
}

// True when the file of name that a load would find in folder (the name itself,
// else one in other case) is a voyage file, which a message never replaces or
// hides.
bool is_voyage_file(const std::string &folder, const std::string &name) {
    auto names = platform::backend->list_files(folder, ".DAT");
    if (!names) return false;
    const std::string path = folder + "/" + platform::name_in_listing(*names, name + ".DAT");
    auto text = platform::backend->read_file_head(path, max_voyage_file_size);
    return text && is_voyage_file_text(*text);
}

// Why message file name cannot be written into folder (from message_folder): the
// e-mail directory, the folder or the name cannot be used, or the name is that of
// a voyage file; "" when it can.
std::string file_refusal(const std::string &folder, const std::string &name) {
    if (folder.empty()) return setup.email_dir + ": not a folder of a drive";
    if (message_file_path(folder, name).empty()) return name + ": name refused";
    if (!platform::backend->list_files(folder, "")) return backend_reason(folder);
    if (is_voyage_file(folder, name)) return name + ".DAT is a voyage file";
    return "";
}

// Opens the message file of message_file_name, with the address header for "E";
// false (reported) when the name or the e-mail directory cannot be used, or the
// name is that of a voyage file.
bool open_message_file() {
    output_state().saved_row = cursor_row();
    shown_rows = 0;
    const std::string folder = message_folder();
    const std::string refused = file_refusal(folder, output_state().message_file_name);
    if (!refused.empty()) {
        output_failed(refused);
        return false;
    }
    channel_path = message_file_path(folder, output_state().message_file_name);
    channel_text.clear();
    print_at(25, 1, blank_line);
    print_at(25, 1, "Saving: " + output_state().message_file_name);
    locate(output_state().saved_row, 1);
    if (output_state().output_mode == "E")
        for (const std::string &line : email_header_lines()) {
            write_output_line(line);
            show_line(line);
        }
    output_state().output_cancelled = false;
    return true;
}

// Opens the printer job: five empty lines before the message.
void open_printer() {
    output_state().saved_row = cursor_row();
    shown_rows = 0;
    channel_text.clear();
    for (int k = 0; k < 5; ++k) write_output_line("");
    print_at(25, 1, blank_line);
    print_at(25, 1, "Printing...");
    output_state().output_cancelled = false;
    locate(output_state().saved_row, 1);
}

} // namespace

std::vector<std::string> email_header_lines() {
    std::vector<std::string> lines;
    const int last = setup.telex_last;
    for (int k = 0; k <= last && k < static_cast<int>(setup.telex_numbers.size()); ++k)
        lines.push_back(setup.telex_numbers[k] + (k < last ? "," : "+"));
    return lines;
}

void choose_output() {
    for (;;) {
        output_state().output_cancelled = true;
        print_line();
        std::string answer = input_line("Print, Save ,Email ", true);
        if (answer.empty()) return;
        output_state().output_mode = upper_case(answer.substr(0, 1));
        if (output_state().output_mode == "P") {
            open_printer();
            return;
        }
        if (output_state().output_mode != "S" && output_state().output_mode != "E") continue;
        std::string name = input_line("File name: ");
        if (name.empty()) return;
        output_state().message_file_name = upper_case(name);
        if (open_message_file()) return;
    }
}

void write_output_line(const std::string &line) {
    // No control byte of a text reaches the link or the printer; the form feed
    // line is the printer's own.
    channel_text += (line == "\f" ? line : platform::without_control_bytes(line)) + "\r\n";
}

bool close_output() {
    // "Printing..." (or "Saving: ") stands on the screen while the spooler runs.
    refresh_screen();
    auto written = platform::WriteResult::written;
    if (output_state().output_mode == "P") {
        if (!platform::backend->print(channel_text)) written = platform::WriteResult::failed;
    } else {
        written = platform::backend->write_file(channel_path, channel_text);
    }
    channel_text.clear();
    if (written == platform::WriteResult::written) return true;
    output_failed(output_state().output_mode == "P" ? "" : backend_reason(channel_path), written);
    return false;
}

bool output_message(const std::vector<std::string> &lines) {
    for (;;) {
        choose_output();
        if (output_state().output_cancelled) return false;
        for (const std::string &line : lines) {
            write_output_line(line);
            show_line(line);
        }
        if (output_state().output_mode == "P") write_output_line("\f");
        if (close_output()) return true;
    }
}
