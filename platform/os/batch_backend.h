// The backend of the command-line programs: the system's files and clock
// (SystemBackend), and no terminal. Nothing is drawn, no key is read, nothing is
// printed or started.
#pragma once

#include "platform/os/system_backend.h"

namespace platform {

class BatchBackend : public SystemBackend {
  public:
    void show(const Cells &cells, int cursor_row, int cursor_col) override;
    // There is no keyboard: a wait for a key ends the run with status 1.
    int poll_key() override;
    void beep() override;
    void tone(int hertz, int ticks) override;
    void set_clock(const DateTime &when) override;
    bool print_job(const std::string &text) override;
    bool run_shell() override;
    ProgramEnd run_program(const std::string &name, const std::string &keys) override;
    bool view_file(const std::string &path) override;
    void discard_typed_ahead() override;
};

} // namespace platform
