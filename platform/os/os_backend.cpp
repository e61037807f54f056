#include "platform/os/os_backend.h"

#include "platform/os/os.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>
#include <utility>

namespace platform {

namespace {
// How long the spooler may take a print job before it counts as a printer fault.
constexpr int print_limit_ms = 30000;

long long steady_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

OsBackend::OsBackend() {
    has_terminal_ = os::terminal_start(early_keys_);
}
OsBackend::~OsBackend() {
    os::terminal_stop();
}

// The GPS receiver starts once the first screen is out: loading libgps and its
// libraries on its thread would otherwise hold up the program's start.
void OsBackend::show(const Cells &cells, int cursor_row, int cursor_col) {
    os::terminal_show(cells, cursor_row, cursor_col);
    if (gps_starter) gps_receiver = std::exchange(gps_starter, nullptr)();
}

// Keys handed over on the input come first; without a terminal the run ends
// when they are used up.
int OsBackend::next_key(bool wait) {
    if (next_early_ < early_keys_.size())
        return static_cast<unsigned char>(early_keys_[next_early_++]);
    if (!has_terminal_) throw RunEnded{0};
    return os::terminal_poll_key(wait);
}
int OsBackend::poll_key() {
    return next_key(true);
}
int OsBackend::key_waiting() {
    return next_key(false);
}

void OsBackend::beep() {
    os::terminal_beep();
}

// A terminal has only its bell: one bell for a run of audible tones (the error
// tone's 51 ticks ring once), and a tone above hearing is the silence that ends a
// run, so every cycle of the engine-order alarm rings. The tone's time is always
// waited out in full.
void OsBackend::tone(int hertz, int ticks) {
    constexpr int highest_audible = 20000;
    long long now = steady_ms();
    if (hertz > highest_audible) {
        last_bell_ms_ = -1000000;
    } else {
        if (now - last_bell_ms_ > 500) os::terminal_beep();
        last_bell_ms_ = now;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(ticks * 1000000LL * 10 / 182));
}

void OsBackend::set_clock(const DateTime &when) {
    os::set_system_clock(when);
}
bool OsBackend::print_job(const std::string &text) {
    return os::print(text, print_limit_ms);
}

bool OsBackend::run_shell() {
    os::terminal_hand_over();
    const bool started = os::run_interactive_shell();
    os::terminal_resume();
    return started;
}

ProgramEnd OsBackend::run_program(const std::string &name, const std::string &keys) {
    os::terminal_suspend();
    const ProgramEnd end =
        os::run_with_input({os::companion_program(os::program_folder(), name)}, keys, false);
    os::terminal_resume();
    return end;
}

bool OsBackend::view_file(const std::string &path) {
    os::terminal_suspend();
    const bool started = os::run_pager(path);
    os::terminal_resume();
    return started;
}

void OsBackend::discard_typed_ahead() {
    next_early_ = early_keys_.size();
}

int run_on_terminal(const char *program, int (*run)(), Input input,
                    std::function<std::unique_ptr<Coastline>()> coastline_loader,
                    std::function<std::unique_ptr<GpsReceiver>()> gps_starter) {
    if (const char *stream = os::stream_not_a_terminal(); stream && input == Input::terminal) {
        std::fprintf(stderr, "%s: standard %s is not a terminal; start %s in a terminal of 80x25\n",
                     program, stream, program);
        return not_a_terminal_status;
    }
    int status = 0;
    try {
        OsBackend terminal;
        terminal.coastline_loader = std::move(coastline_loader);
        terminal.gps_starter = std::move(gps_starter);
        backend = &terminal;
        status = run();
    } catch (const RunEnded &ended) {
        status = ended.status;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
        status = 1;
    }
    backend = nullptr;
    return status;
}

} // namespace platform
