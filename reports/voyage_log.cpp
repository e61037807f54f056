/*
 * Turns position reports into CSV text and back. The log's path is derived afresh from the working
 * voyage file on each use, so nothing is cached between calls. Appending adds text at the end of
 * the file, while printing reads the whole file, keeps the lines that parse and lays them out in
 * fixed columns.
 */
#include "reports/voyage_log.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "platform/platform.h"
#include "sailing/text_forms.h"
#include "voyagefile/voyage_file.h"

namespace {

constexpr size_t log_fields = 11;

// The fields of one CSV line; a field in double quotes may hold commas.
std::vector<std::string> fields_of(const std::string &line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    // A quote still open at the end means the remarks were cut off; the empty result then fails
    // the field count in read_log.
    if (quoted) return {};
    return fields;
}

std::string padded(const std::string &text, size_t width) {
    std::string t = text.substr(0, width);
    t.resize(width, ' ');
    return t;
}

} // namespace

std::string voyage_log_path() {
    if (working_file.empty()) return "";
    const auto file = read_voyage_file(working_file);
    // The last four characters are taken as the extension, so a shorter path is refused before the
    // subtraction can wrap below zero.
    if (!file || file->path.size() < 4) return "";
    return file->path.substr(0, file->path.size() - 4) + ".CSV";
}

std::string log_line(const LogEntry &e) {
    return e.time + "," + e.latitude + "," + e.longitude + "," + e.source + "," + e.cmg + "," +
           e.smg + "," + e.run + "," + e.to_go + "," + e.set + "," + e.drift + ",\"" +
           clean_quotes(e.remarks) + "\"\n";
}

std::vector<LogEntry> read_log(const std::string &text) {
    std::vector<LogEntry> entries;
    size_t start = 0;
    // Text after the last line feed is never parsed, so an unfinished final line is ignored.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == log_header) continue;
        auto f = fields_of(line);
        if (f.size() != log_fields || !is_date_time_group(f[0])) continue;
        entries.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]});
    }
    return entries;
}

bool append_to_log(const LogEntry &entry) {
    const std::string path = voyage_log_path();
    if (path.empty()) return true;
    const auto old = platform::backend->read_file(path);
    std::string text;
    if (!old || old->empty())
        text = std::string(log_header) + "\n";
    else if (old->back() != '\n')
        text = "\n";
    return platform::backend->append_file(path, text + log_line(entry));
}

std::string log_print_text(const std::vector<LogEntry> &entries) {
    std::string text = "VOYAGE LOG " + working_file + "\n\n";
    text += "TIME    LATITUDE   LONGITUDE   SOURCE  CMG    SMG   RUN     TO GO   SET DRIFT "
            "REMARKS\n";
    for (const LogEntry &e : entries) {
        // The widths match the heads above and add up to 78, so remarks start at column 79 and are
        // not cut.
        text += padded(e.time, 8) + padded(e.latitude, 11) + padded(e.longitude, 12) +
                padded(e.source, 8) + padded(e.cmg, 7) + padded(e.smg, 6) + padded(e.run, 8) +
                padded(e.to_go, 8) + padded(e.set, 4) + padded(e.drift, 6) + e.remarks + "\n";
    }
    return text + "\f";
}

bool voyage_log_exists() {
    const std::string path = voyage_log_path();
    if (path.empty()) return false;
    // One byte is enough to tell; a log holding just its header counts as existing.
    const auto head = platform::backend->read_file_head(path, 1);
    return head && !head->empty();
}

void print_voyage_log() {
    const auto text = platform::backend->read_file(voyage_log_path());
    if (!text) {
        beep();
        return;
    }
    print_job_shown(log_print_text(read_log(*text)));
}
