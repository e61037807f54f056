// The backend of the real programs: the terminal and the operating system (its
// clock and files by SystemBackend).
#pragma once

#include "platform/os/system_backend.h"

#include <string>

namespace platform {

class OsBackend : public SystemBackend {
  public:
    // Opens the terminal; keys found waiting on a non-terminal input come first.
    OsBackend();
    ~OsBackend() override;

    void show(const Cells &cells, int cursor_row, int cursor_col) override;
    int poll_key() override;
    int poll_key_at_once() override;
    void beep() override;
    void tone(int hertz, int ticks) override;
    void set_clock(const DateTime &when) override;
    bool print(const std::string &text) override;
    bool run_shell() override;
    int run_program(const std::string &name, const std::string &keys) override;
    bool view_file(const std::string &path) override;
    void discard_typed_ahead() override;

  private:
    int next_key(bool wait);
    std::string early_keys_;
    size_t next_early_ = 0;
    bool has_terminal_ = false;
    long long last_bell_ms_ = -1000000;
};

// Runs a program's run on the terminal backend, set as the backend meanwhile: the
// status run returns or a RunEnded carries, or 1 for any other exception, which is
// reported on the error output under the program's name.
int run_on_terminal(const char *program, int (*run)());

} // namespace platform
