// The operating system below the backend: files, clock, printer spooler, child
// processes, and the terminal (terminfo). Only platform/os includes system headers.
#pragma once

#include "platform/platform.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::os {

// Files.
// The system calls of the file operations below. A test may make one of them fail
// (as the system would, with errno EIO) by setting file_step_fails; nullptr: none fails.
enum class FileStep { read, open, write, fsync, close, rename, remove, list, lock };
struct FileFaults {
    bool (*file_step_fails)(FileStep step, const std::string &path) = nullptr;
};
FileFaults &file_faults();

// The reason of a failed file operation from its errno value.
FileError file_error_of(int errno_value);
// The reason of a write that came to result (errno read for a failed one).
FileError write_error_of(WriteResult result);

// The content of a regular file (a link to one: of that file); nullopt for
// anything else, which could be endless or block (a device, a FIFO).
std::optional<std::string> read_file(const std::string &path);
// Writes a temporary file of a name of its own beside path, then renames it over
// path. Only a regular file is replaced (a link to one: the file it names, so the
// link stays), and it keeps its permissions; one that is read-only or not the
// user's to write is not (failed). Writers take turns by a lock, PATH.lock beside
// the file, held with flock while the file is written: a second writer gets
// in_use. The system drops the lock of a program that ends, killed or not; the
// lock file it leaves is taken over by the next writer, who removes it, and with
// it any temporary file a killed writer left. errno tells why a write failed.
WriteResult write_file(const std::string &path, const std::string &content,
                       WriteMode mode = WriteMode::replace);
// Appends line to path (made when missing; only ever a regular file) in one write
// at its end, under the writers' lock of write_file, and syncs it; false when it was
// not written whole.
bool append_file(const std::string &path, const std::string &line);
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

// Runs argv with keys on its standard input and waits; how it ended (an exit
// status of 127, a failed start in the child, is not started).
// With detach the child gets a session of its own and so no terminal. With a
// limit_ms above 0 the child runs in a process group of its own, which is ended
// when the limit has passed (by SIGKILL then). While a child runs, this program ignores
// SIGINT and SIGQUIT; every child starts with their default actions. A quiet
// child's output and messages go to /dev/null.
ProgramEnd run_with_input(const std::vector<std::string> &argv, const std::string &keys,
                          bool detach, int limit_ms = 0, bool quiet = false);
// The folder of the running program.
std::string program_folder();
// The path of the program name that belongs with the program in folder: beside
// it, else in libexec/voyalog/ beside folder (where the package installs update
// for voyalog in /usr/bin); the path beside it when neither can be run.
std::string companion_program(const std::string &folder, const std::string &name);
// The user's shell (else /bin/sh), made to accept EXIT as the way back; false when
// none could be started.
bool run_interactive_shell();
// The pager (less, else more) on one file; false when neither could be started.
bool run_pager(const std::string &path);

// "input" or "output" for the first standard stream that is not a terminal;
// nullptr when both are.
const char *stream_not_a_terminal();
// Terminal (terminfo). start opens the terminal (or /dev/tty when standard input
// is not a terminal, after reading the keys found there, at most 64 KiB); false
// when there is no terminal, and the backend then runs with keys only.
bool terminal_start(std::string &early_keys);
void terminal_stop();
// Leaves the terminal to a child process, and takes it back.
void terminal_suspend();
// Leaves the terminal to a child process with the last screen's text on it.
void terminal_hand_over();
void terminal_resume();
void terminal_show(const Cells &cells, int cursor_row, int cursor_col);
// One key, waiting for it (when wait) at most until the clock's next whole second,
// as Backend::poll_key; extended keys give 0 and leave the scan code for the next
// call.
int terminal_poll_key(bool wait);
// The ASCII form of a typed character beyond ASCII, which a key becomes: "A" for
// "Ä", "ss" for "ß", "e" for "é", the same under every locale; "" for one that
// has none ("°") and for an ASCII character.
std::string ascii_form(wchar_t ch);
void terminal_beep();

} // namespace platform::os
