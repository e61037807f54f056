// The voyage log: every position report as the officer entered it, one line each,
// appended to NAME.CSV beside the voyage file NAME.DAT and never rewritten. A CSV
// file with a header row; a last line cut short (a crash while it was written)
// and any other line that is not whole are left out when it is read. Printed from
// the waypoint file menu as a table.
#pragma once

#include <string>
#include <vector>

// One report of the log, as its texts.
struct LogEntry {
    std::string time;      // DDHHMM
    std::string latitude;  // "50-01.2 N"
    std::string longitude; // "008-15.3 W"
    std::string source;    // "GPS", "typed" or "DR"
    std::string cmg;       // course made good since the previous report, "045.3"
    std::string smg;       // speed made good, knots
    std::string run;       // distance run (made good), miles
    std::string to_go;     // miles to the arrival along the plan
    std::string set;       // the current against the DR: "090", "" without a DR
    std::string drift;     // knots, "" without a DR
    std::string remarks;
};

constexpr const char *log_header =
    "report time,latitude,longitude,source,cmg,smg,distance run,to go,set,drift,remarks";

// The log of the working voyage file (NAME.CSV beside NAME.DAT as named on disk);
// "" for a voyage not saved in a file.
std::string voyage_log_path();
// The CSV line of an entry, its line end included.
std::string log_line(const LogEntry &entry);
// The whole entries of a log file's text.
std::vector<LogEntry> read_log(const std::string &text);
// Appends the entry to the log of the working voyage (the header first into a new
// file; a cut-short last line is ended first so that it stays apart); false when
// it could not be written, true also when the voyage is in no file (no log).
bool append_to_log(const LogEntry &entry);
// The log as printed: a title line, the column heads and a line a report.
std::string log_print_text(const std::vector<LogEntry> &entries);
// Whether the working voyage has a log to print.
bool voyage_log_exists();
// "X" of the waypoint file menu: prints the log; a printer failure is reported.
void print_voyage_log();
