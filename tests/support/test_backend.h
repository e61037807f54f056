// The backend of the tests: scripted keys, a settable clock that advances as the
// program polls, a recording printer that fails on demand, file operations that
// fail on demand (otherwise on the real files of the test's folder), and recorded
// child commands. When the script runs out, the next poll ends the run.
#pragma once

#include "platform/platform.h"

#include <deque>
#include <string>
#include <vector>

namespace test {

class TestBackend : public platform::Backend {
  public:
    // Key script: plain characters, and {CR} {ESC} {BS} {TAB} {UP} {DOWN} {LEFT}
    // {RIGHT} {PGUP} {PGDN} {HOME} {END} {INS} {DEL} {F1}..{F10}, and {+Ns}: an
    // empty poll after the clock moved N seconds.
    void type(const std::string &script);
    // Queues one raw key: a character code 1-255, 0 (then the scan code), or -1
    // (an empty poll), with the clock moved advance_ms before it.
    void press(int key, long long advance_ms = 0) { script_.push_back({key, advance_ms}); }
    bool script_done() const { return script_.empty(); }
    // Keys handed over on the program's input: read before the script, and
    // forgotten by discard_typed_ahead.
    std::string typed_ahead;

    // The clock; each poll moves it by poll_ms.
    void set_now(const platform::DateTime &when);
    long long poll_ms = 100;

    // Failures on demand.
    bool fail_print = false;
    bool fail_read = false;
    bool fail_write = false;
    bool fail_list = false;
    bool fail_remove = false;
    bool fail_start = false; // no shell or text viewer can be started
    // Fails only writes of paths ending in this text ("" = none).
    std::string fail_write_suffix;
    // The reason a failure on demand gives (last_file_error).
    platform::FileError fail_reason = platform::FileError::other;

    // What happened.
    std::vector<std::string> printed;  // one entry per print job
    platform::Cells shown{};           // the screen as last shown
    platform::Cells shown_at_print{};  // the screen shown when the last job was sent
    std::vector<std::string> commands; // "shell", "view PATH", "run NAME KEYS"
    std::vector<platform::DateTime> clock_sets;
    int beeps = 0;
    int tones = 0;
    int polls_at_once = 0;                      // polls made without the real terminal's short wait
    std::vector<platform::DateTime> tone_times; // the clock at the start of each tone
    // When set, run_program really runs the program from this folder, detached
    // from any terminal, with the keys on its input.
    std::string real_program_folder;

    // The coastline: open sea everywhere unless a test gives the real shorelines,
    // or nullptr for no coastline data.
    const platform::Coastline *coast;
    const platform::Coastline *coastline() override { return coast; }

    // The GPS: no fix unless a test sets one (fix, and the fixes held), or gives a
    // real receiver, which then answers instead.
    std::optional<platform::GpsFix> fix;
    std::vector<platform::GpsFix> fixes_held;
    const platform::GpsReceiver *receiver = nullptr;
    std::optional<platform::GpsFix> gps_fix() override {
        return receiver ? receiver->latest() : fix;
    }
    std::vector<platform::GpsFix> gps_history() override {
        return receiver ? receiver->history() : fixes_held;
    }
    // Appends go to the real file unless they fail on demand.
    bool fail_append = false;
    bool append_file(const std::string &path, const std::string &line) override;

    void show(const platform::Cells &cells, int cursor_row, int cursor_col) override;
    int poll_key() override;
    int key_waiting() override;
    void beep() override;
    void tone(int hertz, int ticks) override;
    platform::DateTime now() override;
    void set_clock(const platform::DateTime &when) override;
    bool print_job(const std::string &text) override;
    bool run_shell() override;
    platform::ProgramEnd run_program(const std::string &name, const std::string &keys) override;
    bool view_file(const std::string &path) override;
    void discard_typed_ahead() override;
    std::optional<std::string> read_file(const std::string &path) override;
    platform::WriteResult
    write_file(const std::string &path, const std::string &content,
               platform::WriteMode mode = platform::WriteMode::replace) override;
    bool remove_file(const std::string &path) override;
    std::optional<std::vector<std::string>> list_files(const std::string &dir,
                                                       const std::string &suffix) override;
    std::optional<std::vector<std::string>> list_folders(const std::string &dir) override;
    platform::FileError last_file_error() override { return last_error_; }

    TestBackend();

  private:
    // A failure on demand: its reason noted; the empty result of Result.
    template <typename Result> Result failed();
    // The result of a real file operation, with its reason (errno) noted.
    template <typename Result> Result noted(Result result);
    platform::FileError last_error_ = platform::FileError::none;
    struct Step {
        int key;              // -1: an empty poll
        long long advance_ms; // clock move before it
    };
    std::deque<Step> script_;
    long long clock_ms_ = 0;
};

} // namespace test
