// Backends of the benchmarks: QuietBackend shows, stores and starts nothing and has
// a fixed clock; FolderBackend adds the real files of the current directory and
// keys typed from a text.
#pragma once

#include "platform/os/os.h"
#include "platform/platform.h"

#include <string>

namespace bench {

class QuietBackend : public platform::Backend {
  public:
    void show(const platform::Cells &, int, int) override {}
    // -1 stands for no key; key_text_of turns it into an empty text, so wait_key would loop
    // without end on this backend.
    int poll_key() override { return -1; }
    void beep() override {}
    void tone(int, int) override {}
    // The clock stands still, so a time limit counted from it, as in hold_message, does not run
    // out.
    platform::DateTime now() override { return {2026, 6, 1, 0, 0, 0}; }
    void set_clock(const platform::DateTime &) override {}
    bool print_job(const std::string &) override { return true; }
    bool run_shell() override { return true; }
    platform::ProgramEnd run_program(const std::string &, const std::string &) override {
        return platform::ProgramEnd::exited(0);
    }
    bool view_file(const std::string &) override { return true; }
    void discard_typed_ahead() override {}
    std::optional<std::string> read_file(const std::string &) override { return std::nullopt; }
    platform::WriteResult write_file(const std::string &, const std::string &,
                                     platform::WriteMode) override {
        // Nothing is stored and the caller is told so: writes, removals and appends report
        // failure, while print jobs and programs report success.
        return platform::WriteResult::failed;
    }
    bool remove_file(const std::string &) override { return false; }
    bool append_file(const std::string &, const std::string &) override { return false; }
    std::optional<std::vector<std::string>> list_files(const std::string &,
                                                       const std::string &) override {
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> list_folders(const std::string &) override {
        return std::nullopt;
    }
};

// Replaces just the keys, reading, writing and listings; remove_file and append_file still return
// false as in QuietBackend.
class FolderBackend : public QuietBackend {
  public:
    // The keys to type, one character each; when they run out the run ends.
    std::string keys;

    int poll_key() override {
        // Ending by exception leaves a key loop at whatever depth; a returned -1 would keep
        // wait_key spinning.
        if (next_ >= keys.size()) throw platform::RunEnded{0};
        // The cast keeps a byte above 127 positive: as a signed char, 0xE9 would come out as -23,
        // which key_text_of takes for no key.
        return static_cast<unsigned char>(keys[next_++]);
    }
    std::optional<std::string> read_file(const std::string &path) override {
        return platform::os::read_file(path);
    }
    platform::WriteResult write_file(const std::string &path, const std::string &content,
                                     platform::WriteMode mode) override {
        return platform::os::write_file(path, content, mode);
    }
    std::optional<std::vector<std::string>> list_files(const std::string &dir,
                                                       const std::string &suffix) override {
        return platform::os::list_files(dir, suffix);
    }
    std::optional<std::vector<std::string>> list_folders(const std::string &dir) override {
        return platform::os::list_folders(dir);
    }

  private:
    // Index of the next key; it does not go back, so convert_files makes a new backend for each
    // iteration.
    std::size_t next_ = 0;
};

} // namespace bench
