/*
 * Plays the keyboard, clock, screen, printer and disk for the program under test. type turns a
 * script into steps; the polls take them one by one and move a clock kept in milliseconds, which
 * now gives in whole seconds. Output and commands are recorded in public fields for the tests to
 * check. File operations look at their failure switch first and go to the real disk only when it
 * is off; either way last_error_ tells how the latest one ended.
 */
#include "tests/support/test_backend.h"

#include "platform/os/os.h"

#include <cerrno>
#include <map>
#include <stdexcept>

namespace test {

namespace {
struct OpenSea : platform::Coastline {
    bool on_land(platform::LatLon) const override { return false; }
};
const OpenSea open_sea;
} // namespace

TestBackend::TestBackend() : coast(&open_sea) {}

namespace {
const std::map<std::string, std::vector<int>> &named_keys() {
    // Keys without a character of their own are two steps, so they take two polls to read: {UP}
    // gives 0, then 'H'.
    static const std::map<std::string, std::vector<int>> keys = {
        {"CR", {13}},       {"ESC", {27}},      {"BS", {8}},        {"TAB", {9}},
        {"UP", {0, 'H'}},   {"DOWN", {0, 'P'}}, {"LEFT", {0, 'K'}}, {"RIGHT", {0, 'M'}},
        {"PGUP", {0, 'I'}}, {"PGDN", {0, 'Q'}}, {"HOME", {0, 'G'}}, {"END", {0, 'O'}},
        {"INS", {0, 'R'}},  {"DEL", {0, 'S'}},  {"F1", {0, ';'}},   {"F2", {0, '<'}},
        {"F3", {0, '='}},   {"F4", {0, '>'}},   {"F5", {0, '?'}},   {"F6", {0, '@'}},
        {"F7", {0, 'A'}},   {"F8", {0, 'B'}},   {"F9", {0, 'C'}},   {"F10", {0, 'D'}}};
    return keys;
}
} // namespace

void TestBackend::type(const std::string &script) {
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            // Through unsigned char a byte above 127 stays positive and can't be taken for -1, the
            // empty poll.
            script_.push_back({static_cast<unsigned char>(script[i]), 0});
            continue;
        }
        size_t end = script.find('}', i);
        if (end == std::string::npos) throw std::invalid_argument("unclosed { in key script");
        std::string name = script.substr(i + 1, end - i - 1);
        i = end;
        if (!name.empty() && name[0] == '+' && name.back() == 's') {
            // For {+5s} the text between the plus and the s is 5, so the step is -1 with 5000 ms.
            script_.push_back({-1, std::stoll(name.substr(1, name.size() - 2)) * 1000});
            continue;
        }
        auto found = named_keys().find(name);
        if (found == named_keys().end()) throw std::invalid_argument("unknown key {" + name + "}");
        for (int key : found->second) script_.push_back({key, 0});
    }
}

void TestBackend::set_now(const platform::DateTime &when) {
    clock_ms_ = platform::os::seconds_of(when) * 1000;
}

void TestBackend::show(const platform::Cells &cells, int, int) {
    shown = cells;
}

int TestBackend::key_waiting() {
    // Takes a key off the queue just as poll_key does, and counts the call.
    ++polls_at_once;
    return poll_key();
}

int TestBackend::poll_key() {
    if (!typed_ahead.empty()) {
        clock_ms_ += poll_ms;
        int key = static_cast<unsigned char>(typed_ahead[0]);
        typed_ahead.erase(0, 1);
        return key;
    }
    // The throw unwinds the program code up to ProgramTest::run, which then returns false.
    if (script_.empty()) throw platform::RunEnded{0};
    Step step = script_.front();
    script_.pop_front();
    // With poll_ms at 100, a {+5s} step moves the clock 5100 ms.
    clock_ms_ += poll_ms + step.advance_ms;
    return step.key;
}

void TestBackend::beep() {
    ++beeps;
}

void TestBackend::tone(int, int ticks) {
    ++tones;
    tone_times.push_back(now());
    // Multiplying first keeps the fraction until the end: 2 ticks are 20000 / 182, so 109 ms.
    clock_ms_ += ticks * 10000LL / 182;
}

platform::DateTime TestBackend::now() {
    return platform::os::date_time_of(clock_ms_ / 1000);
}

void TestBackend::set_clock(const platform::DateTime &when) {
    clock_sets.push_back(when);
    set_now(when);
}

bool TestBackend::print_job(const std::string &text) {
    // Kept for a failing job too, so a test can see the screen at the attempt.
    shown_at_print = shown;
    if (fail_print) return false;
    printed.push_back(text);
    return true;
}

bool TestBackend::run_shell() {
    commands.push_back("shell");
    return !fail_start;
}

platform::ProgramEnd TestBackend::run_program(const std::string &name, const std::string &keys) {
    commands.push_back("run " + name + " " + keys);
    // Without a folder nothing is run, and the program counts as ended with code 0.
    if (real_program_folder.empty()) return platform::ProgramEnd::exited(0);
    return platform::os::run_with_input({real_program_folder + "/" + name}, keys, true);
}

bool TestBackend::view_file(const std::string &path) {
    commands.push_back("view " + path);
    return !fail_start;
}

void TestBackend::discard_typed_ahead() {
    // The key script stays, so scripted keys still follow.
    typed_ahead.clear();
}

template <typename Result> Result TestBackend::failed() {
    last_error_ = fail_reason;
    return Result{};
}

template <typename Result> Result TestBackend::noted(Result result) {
    // An empty list still counts as success, since the optional holds a value. errno is read only
    // for a false result, straight after the operation that set it.
    last_error_ = result ? platform::FileError::none : platform::os::file_error_of(errno);
    return result;
}

std::optional<std::string> TestBackend::read_file(const std::string &path) {
    if (fail_read) return failed<std::optional<std::string>>();
    return noted(platform::os::read_file(path));
}

platform::WriteResult TestBackend::write_file(const std::string &path, const std::string &content,
                                              platform::WriteMode mode) {
    // ends_with is true for an empty suffix, so that case is ruled out first.
    if (fail_write || (!fail_write_suffix.empty() && path.ends_with(fail_write_suffix))) {
        last_error_ = fail_reason;
        return platform::WriteResult::failed;
    }
    const auto result = platform::os::write_file(path, content, mode);
    last_error_ = platform::os::write_error_of(result);
    return result;
}

bool TestBackend::remove_file(const std::string &path) {
    if (fail_remove) return failed<bool>();
    return noted(platform::os::remove_file(path));
}

bool TestBackend::append_file(const std::string &path, const std::string &line) {
    if (fail_append) return failed<bool>();
    return noted(platform::os::append_file(path, line));
}

std::optional<std::vector<std::string>> TestBackend::list_files(const std::string &dir,
                                                                const std::string &suffix) {
    if (fail_list) return failed<std::optional<std::vector<std::string>>>();
    return noted(platform::os::list_files(dir, suffix));
}

std::optional<std::vector<std::string>> TestBackend::list_folders(const std::string &dir) {
    if (fail_list) return failed<std::optional<std::vector<std::string>>>();
    return noted(platform::os::list_folders(dir));
}

} // namespace test
