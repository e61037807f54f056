// The ship's set-up record and its file "VOYALOG.PRM".
#pragma once

#include "platform/platform.h"

#include <array>
#include <optional>
#include <string>

struct SetupRecord {
    std::string company_name;
    std::string ship_name;
    std::string call_sign;
    std::string coast_stations;
    std::string waypoint_drive; // "A" to "F"
    std::string email_dir;      // drive letter and at most 10 more characters
    int diesel_ship = 0;
    std::string pitch_rpm;
    std::string pitch_speed;
    std::string amver_a_line;
    std::string amver_m_line;
    int slowdown_last = 0; // index of the empty terminating step, 0 to 5
    int telex_last = 0;    // index of the last telex entry kept, 0 to 5
    std::array<std::string, 6> telex_numbers;
    std::array<std::string, 6> slowdown_rpm;
    std::array<std::string, 6> slowdown_minutes;
    bool operator==(const SetupRecord &) const = default;
};

extern SetupRecord setup;

constexpr const char *setup_file_name = "VOYALOG.PRM";

// The record read from a file's text; nullopt when the text ends early, holds an
// item that cannot be read (a count outside 0..5, a number that is no number) or a
// value that setup_value_fault refuses.
std::optional<SetupRecord> parse_setup(const std::string &text);
// The values a slow-down schedule entry takes: RPM 40 to 90, minutes above 0 and
// at most 60.
bool slowdown_rpm_allowed(double rpm);
bool slowdown_minutes_allowed(double minutes);
// The first value of a record that the set-up screen would refuse: which entry of
// the slow-down schedule holds it, whether RPM or minutes, the value and the range
// it takes; "" when there is none.
std::string setup_value_fault(const SetupRecord &record);
// The file's text for a record.
std::string format_setup(const SetupRecord &record);

// What reading "VOYALOG.PRM" came to: read into setup, or no file to read (missing
// or unreadable), a file that holds nothing but blanks and line ends, or one that
// is no set-up record.
enum class SetupFileState { read, missing, empty, damaged };
SetupFileState read_setup_state();
// Reads "VOYALOG.PRM" into setup; false on any failure (nothing shown).
bool read_setup_file();
// Start-up: true once the file is read. With no file: the start-up failure
// message, a key, and the end. An empty or damaged file is named as such, with
// the repairs: S gives false, with setup a fresh record (drive C, e-mail C:\MAIL)
// for the set-up screen to fill in; any other key ends the program.
bool load_setup();
// Writes setup to "VOYALOG.PRM", replacing the file only when complete.
platform::WriteResult save_setup();
