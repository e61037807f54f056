// The operating system as the program sees it: one backend, chosen at start.
// The terminal backend (platform/os) talks to the terminal and the system; the test
// backend (tests/support) scripts keys, the clock, the printer and file failures.
#pragma once

#include "platform/coastline.h"
#include "platform/date_time.h"
#include "platform/gps.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace platform {

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;

// One character cell: a code page 437 character, colours 0-15 and a blink flag.
struct Cell {
    unsigned char ch = ' ';
    unsigned char fg = 7;
    unsigned char bg = 0;
    bool blink = false;
    bool operator==(const Cell &) const = default;
};
using Cells = std::array<std::array<Cell, screen_cols>, screen_rows>;

// Why a file operation failed, as the system reported it.
enum class FileError {
    none,
    no_such_folder,    // a folder of the path is not there
    disk_full,         // no room left on the disk (or over the user's quota)
    read_only,         // the disk is read-only
    permission_denied, // the file or folder is protected
    name_refused,      // the file system does not take the name
    not_a_file,        // the path is a folder, device, FIFO, socket or a link to none
    other              // any other failure (an input/output error)
};

// What a write of a file came to.
enum class WriteResult {
    written,
    exists,     // something is at the path (any kind, a dangling link too) and was to be kept
    not_a_file, // the path is a folder, device, FIFO, socket or a link to none of them
    in_use,     // another program is writing the same file at this moment
    failed,     // it could not be written (read-only file, no folder, disk full)
};
// Whether a write may replace what is at the path (only ever a regular file).
enum class WriteMode { replace, keep_existing };

// Thrown by a backend when the program must stop at once (script ran out, signal).
struct RunEnded {
    int status = 0;
};

// How a program run by this one ended: not started, by itself with an exit status,
// or by a signal (its number and name, "SIGINT").
struct ProgramEnd {
    bool started = false;
    int exit_status = 0;
    int signal = 0; // 0: ended by itself
    std::string signal_name;
    static ProgramEnd exited(int status) { return {true, status, 0, ""}; }
    bool succeeded() const { return started && signal == 0 && exit_status == 0; }
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Console: show the cells with the cursor (1-based) and poll one key, waiting
    // for one at most until the clock's next whole second. A key is a character
    // code 1-255; an extended key comes as 0 and then its scan code on the next
    // poll; -1 means no key came. key_waiting takes a key only if one is already
    // waiting (the default polls).
    virtual void show(const Cells &cells, int cursor_row, int cursor_col) = 0;
    virtual int poll_key() = 0;
    virtual int key_waiting() { return poll_key(); }
    virtual void beep() = 0;
    // A tone of hertz for ticks of 1/18.2 second; returns when it has sounded fully.
    virtual void tone(int hertz, int ticks) = 0;

    // Clock (UTC). set_clock sets the system clock where permitted, otherwise the
    // program's own clock for the rest of the run.
    virtual DateTime now() = 0;
    virtual void set_clock(const DateTime &when) = 0;

    // Printer: one print job of plain text; false when the printer failed. The job
    // (print_job) gets the text without control bytes other than the line ends and
    // the form feed: each one is replaced.
    bool print(const std::string &text);
    virtual bool print_job(const std::string &text) = 0;

    // Processes. run_shell: the user's shell in the same terminal until EXIT.
    // run_program: a program from the folder of this one, given keys on its input;
    // returns how it ended.
    // view_file: the text viewer on one file.
    // run_shell and view_file return false when no program could be started.
    virtual bool run_shell() = 0;
    virtual ProgramEnd run_program(const std::string &name, const std::string &keys) = 0;
    virtual bool view_file(const std::string &path) = 0;
    // Forgets the keys handed to this program on its input that it has not read
    // yet, so that the next key is one the user strikes (a failure stays readable).
    virtual void discard_typed_ahead() = 0;

    // Files, by local path. write_file replaces a regular file (or the one a link
    // names) only once the new content is complete, and never anything else.
    virtual std::optional<std::string> read_file(const std::string &path) = 0;
    virtual WriteResult write_file(const std::string &path, const std::string &content,
                                   WriteMode mode = WriteMode::replace) = 0;
    virtual bool remove_file(const std::string &path) = 0;
    // Appends one line (its line end included) to a file, made when missing, in one
    // write at the file's end, while no write_file of the same file is at work;
    // false when it could not be written whole.
    virtual bool append_file(const std::string &path, const std::string &line) = 0;
    // At most limit + 1 bytes from the start of a file, so that a longer result tells
    // a file larger than limit; nullopt when it cannot be read. The default reads the
    // whole file first.
    virtual std::optional<std::string> read_file_head(const std::string &path, size_t limit);
    // Why the latest file operation above (or list_files, list_folders) failed;
    // FileError::none after one that succeeded; a backend that cannot tell gives
    // FileError::other.
    virtual FileError last_file_error();
    // Names (not paths) of the files in dir whose names end in suffix, ignoring
    // case of the suffix, sorted; nullopt when the folder cannot be read.
    virtual std::optional<std::vector<std::string>> list_files(const std::string &dir,
                                                               const std::string &suffix) = 0;
    // Names of the folders in dir (not "." and ".."), sorted; nullopt when dir cannot
    // be read.
    virtual std::optional<std::vector<std::string>> list_folders(const std::string &dir) = 0;

    // The world's coastline; nullptr when no coastline data is installed (the
    // default).
    virtual const Coastline *coastline();

    // The ship's own position: the latest report of the GPS receiver and the fixes
    // held (see GpsReceiver); none without a receiver (the default).
    virtual std::optional<GpsFix> gps_fix();
    virtual std::vector<GpsFix> gps_history();
};

// The backend in use. Set once by main (or by a test) before anything draws.
extern Backend *backend;

} // namespace platform
