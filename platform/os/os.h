// The operating system below the backend: files, clock, printer spooler, child
// processes, and the ncursesw terminal. Only platform/os includes system headers.
#pragma once

#include "platform/platform.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::os {

// Files.
// The system calls of the file operations below. A test may make one of them fail
// (as the system would, with errno EIO) by setting file_step_fails; nullptr: none fails.
enum class FileStep { read, open, write, fsync, close, rename, remove, list };
extern bool (*file_step_fails)(FileStep step, const std::string &path);

std::optional<std::string> read_file(const std::string &path);
// Writes a temporary file beside path, then renames it over path; a file there
// keeps its permissions, and one that is read-only or not the user's to write is
// not replaced (false).
bool write_file(const std::string &path, const std::string &content);
bool remove_file(const std::string &path);
// At most limit + 1 bytes of a regular file (never a device or a pipe, which could
// be endless or block); nullopt when it is no regular file or cannot be read.
std::optional<std::string> read_file_head(const std::string &path, size_t limit);
std::optional<std::vector<std::string>> list_files(const std::string &dir,
                                                   const std::string &suffix);
std::optional<std::vector<std::string>> list_folders(const std::string &dir);

// Seconds since 1970 of a UTC calendar time, and back.
long long seconds_of(const DateTime &when);
DateTime date_time_of(long long seconds);

// Clock, UTC, with the program's own offset when the system clock cannot be set.
DateTime now();
void set_system_clock(const DateTime &when);

// The system spooler ("lp", default printer); false when missing, failing or not
// done within limit_ms milliseconds (it is then ended).
bool print(const std::string &text, int limit_ms);

// Runs argv with keys on its standard input and waits; exit status or -1.
// With detach the child gets a session of its own and so no terminal. With a
// limit_ms above 0 the child runs in a process group of its own, which is ended
// when the limit has passed (-1 then). While a child runs, this program ignores
// SIGINT and SIGQUIT; every child starts with their default actions. A quiet
// child's output and messages go to /dev/null.
int run_with_input(const std::vector<std::string> &argv, const std::string &keys, bool detach,
                   int limit_ms = 0, bool quiet = false);
// The folder of the running program.
std::string program_folder();
// The user's shell (else /bin/sh), made to accept EXIT as the way back; false when
// none could be started.
bool run_interactive_shell();
// The pager (less, else more) on one file; false when neither could be started.
bool run_pager(const std::string &path);

// Terminal (ncursesw). start opens the terminal (or /dev/tty when standard input
// is not a terminal, after reading the keys found there); false when there is no
// terminal, and the backend then runs with keys only.
bool terminal_start(std::string &early_keys);
void terminal_stop();
// Leaves the terminal to a child process, and takes it back.
void terminal_suspend();
// Leaves the terminal to a child process with the last screen's text on it.
void terminal_hand_over();
void terminal_resume();
void terminal_show(const Cells &cells, int cursor_row, int cursor_col);
// One key within a short wait (none when wait is false), as Backend::poll_key;
// extended keys give 0 and leave the scan code for the next call.
int terminal_poll_key(bool wait = true);
void terminal_beep();

} // namespace platform::os
