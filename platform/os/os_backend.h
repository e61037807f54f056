// The backend of the real programs: the terminal and the operating system (its
// clock and files by SystemBackend).
#pragma once

#include "platform/os/system_backend.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class OsBackend : public SystemBackend {
  public:
    // Opens the terminal; keys found waiting on a non-terminal input come first.
    OsBackend();
    ~OsBackend() override;

    void show(const Cells &cells, int cursor_row, int cursor_col) override;
    int poll_key() override;
    int key_waiting() override;
    void beep() override;
    void tone(int hertz, int ticks) override;
    void set_clock(const DateTime &when) override;
    bool print_job(const std::string &text) override;
    bool run_shell() override;
    ProgramEnd run_program(const std::string &name, const std::string &keys) override;
    bool view_file(const std::string &path) override;
    void discard_typed_ahead() override;
    // Starts the GPS receiver after the first screen is shown (none when empty).
    std::function<std::unique_ptr<GpsReceiver>()> gps_starter;

  private:
    int next_key(bool wait);

    std::string early_keys_;
    size_t next_early_ = 0;
    bool has_terminal_ = false;
    long long last_bell_ms_ = -1000000;
};

// What a program takes on its standard input. voyalog is interactive: both its
// standard input and output must be the terminal. update also takes keys handed
// over on its input (the file name voyalog types ahead) and then draws on the
// controlling terminal, or runs on the keys alone without one.
enum class Input { terminal, keys_handed_over };

// The exit status of a program of Input::terminal started without a terminal.
constexpr int not_a_terminal_status = 2;

// Runs a program's run on the terminal backend, set as the backend meanwhile: the
// status run returns or a RunEnded carries, or 1 for any other exception, which is
// reported on the error output under the program's name. A program of
// Input::terminal whose standard input or output is not a terminal does not run:
// the error output says which, and the status is not_a_terminal_status.
// coastline_loader, when given, reads the coastline data on first use; gps_starter,
// when given, starts the GPS receiver once run has shown its first screen.
int run_on_terminal(const char *program, int (*run)(), Input input,
                    std::function<std::unique_ptr<Coastline>()> coastline_loader = {},
                    std::function<std::unique_ptr<GpsReceiver>()> gps_starter = {});

} // namespace platform
