// The operating system as the program sees it: one backend, chosen at start.
// The terminal backend (platform/os) talks to ncursesw and the system; the test
// backend (tests/support) scripts keys, the clock, the printer and file failures.
#pragma once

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

// Calendar time, UTC.
struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime &) const = default;
};

// Thrown by a backend when the program must stop at once (script ran out, signal).
struct RunEnded {
    int status = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Console: show the cells with the cursor (1-based) and poll one key without
    // waiting long. A key is a character code 1-255; an extended key comes as 0 and
    // then its scan code on the next poll; -1 means no key was waiting.
    virtual void show(const Cells &cells, int cursor_row, int cursor_col) = 0;
    virtual int poll_key() = 0;
    // A key already waiting, without poll_key's short wait, for loops whose time
    // passes elsewhere (the alarm's tones). Backends whose poll does not wait keep
    // this default.
    virtual int poll_key_at_once() { return poll_key(); }
    virtual void beep() = 0;
    // A tone of hertz for ticks of 1/18.2 second; returns when it has sounded fully.
    virtual void tone(int hertz, int ticks) = 0;

    // Clock (UTC). set_clock sets the system clock where permitted, otherwise the
    // program's own clock for the rest of the run.
    virtual DateTime now() = 0;
    virtual void set_clock(const DateTime &when) = 0;

    // Printer: one print job of plain text; false when the printer failed.
    virtual bool print(const std::string &text) = 0;

    // Processes. run_shell: the user's shell in the same terminal until EXIT.
    // run_program: a program from the folder of this one, given keys on its input;
    // returns its exit status, or -1 when it could not be started.
    // view_file: the text viewer on one file.
    // run_shell and view_file return false when no program could be started.
    virtual bool run_shell() = 0;
    virtual int run_program(const std::string &name, const std::string &keys) = 0;
    virtual bool view_file(const std::string &path) = 0;
    // Forgets the keys handed to this program on its input that it has not read
    // yet, so that the next key is one the user strikes (a failure stays readable).
    virtual void discard_typed_ahead() = 0;

    // Files, by local path. write_file replaces the file only once the new
    // content is complete; false when it could not.
    virtual std::optional<std::string> read_file(const std::string &path) = 0;
    virtual bool write_file(const std::string &path, const std::string &content) = 0;
    virtual bool remove_file(const std::string &path) = 0;
    // At most limit + 1 bytes from the start of a file, so that a longer result tells
    // a file larger than limit; nullopt when it cannot be read. The default reads the
    // whole file first.
    virtual std::optional<std::string> read_file_head(const std::string &path, size_t limit);
    // Names (not paths) of the files in dir whose names end in suffix, ignoring
    // case of the suffix, sorted; nullopt when the folder cannot be read.
    virtual std::optional<std::vector<std::string>> list_files(const std::string &dir,
                                                               const std::string &suffix) = 0;
    // Names of the folders in dir (not "." and ".."), sorted; nullopt when dir cannot
    // be read.
    virtual std::optional<std::vector<std::string>> list_folders(const std::string &dir) = 0;
};

// The backend in use. Set once by main (or by a test) before anything draws.
extern Backend *backend;

} // namespace platform
