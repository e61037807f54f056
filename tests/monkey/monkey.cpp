/*
 * Drives the whole program with pseudo-random keys and stops at the first broken rule.
 * MonkeyBackend takes the keyboard's place: whenever the program polls for a key it checks the
 * shared store and the screen, and once its script is empty it chooses the next keys from what the
 * screen shows. A failed check, or the end of the keys, throws from that poll and unwinds the
 * program back to episode(), which notes the result in Figures. run() chains such episodes from
 * one random generator, each with a fresh folder and reset module state. A failure keeps its clock
 * and keys as a log that replay() can type again.
 */
#include "tests/monkey/monkey.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/startup.h"
#include "platform/module_state.h"
#include "sailing/clock.h"
#include "screens/clock_screen.h"
#include "screens/voyage_compute.h"
#include "screens/waypoint_entry.h"
#include "setup/setup_record.h"
#include "tests/monkey/menu_letters.h"
#include "tests/support/test_backend.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace monkey {

namespace {

// A check that failed; thrown from the key poll, so it ends the program's run.
struct CheckFailed {
    // The message that ends up in Figures::failure. The type has no base class, so a handler for
    // std::exception does not catch it on its way out of the program.
    std::string what;
};

// Leaving keys: Enter (twice) and Escape, or the answer that leaves a screen
// which takes only letters (the tables of menu_letters.h).
// Most leaving keys a screen may need before a menu is back.
constexpr int max_leaving_keys = 100;

constexpr std::array<const char *, 16> extended_keys = {
    "{UP}",  "{DOWN}", "{LEFT}", "{RIGHT}", "{PGUP}", "{PGDN}", "{HOME}", "{END}",
    "{INS}", "{DEL}",  "{F1}",   "{F2}",    "{F5}",   "{F10}",  "{TAB}",  "{F3}"};

// Longest text of each kind of field: the fixed forms of the text formats, the
// typed line's 255 characters for free texts.
struct WaypointWidth {
    const char *name;
    // A pointer to the member, so that one loop in check_store() can apply the whole table to any
    // waypoint.
    std::string Waypoint::*field;
    size_t width;
};
const WaypointWidth waypoint_widths[] = {{"label", &Waypoint::label, 255},
                                         {"lat_text", &Waypoint::lat_text, 9},
                                         {"lat_compact", &Waypoint::lat_compact, 5},
                                         {"lon_text", &Waypoint::lon_text, 10},
                                         {"lon_compact", &Waypoint::lon_compact, 6},
                                         {"fixed_time", &Waypoint::fixed_time, 6},
                                         {"eta", &Waypoint::eta, 6},
                                         {"course_text", &Waypoint::course_text, 5},
                                         {"speed_text", &Waypoint::speed_text, 8},
                                         {"speed_tenths", &Waypoint::speed_tenths, 3},
                                         {"leg_dist_text", &Waypoint::leg_dist_text, 8},
                                         {"total_dist_text", &Waypoint::total_dist_text, 7}};

struct HeaderWidth {
    const char *name;
    std::string VoyageHeader::*field;
    size_t width;
};
const HeaderWidth header_widths[] = {{"dep_name", &VoyageHeader::dep_name, 255},
                                     {"arr_name", &VoyageHeader::arr_name, 255},
                                     {"initial_course_text", &VoyageHeader::initial_course_text, 3},
                                     {"dep_month", &VoyageHeader::dep_month, 2},
                                     {"voyage_no", &VoyageHeader::voyage_no, 255},
                                     {"arr_zone", &VoyageHeader::arr_zone, 255},
                                     {"pr_date", &VoyageHeader::pr_date, 255},
                                     {"watch_officer", &VoyageHeader::watch_officer, 255},
                                     {"arr_local_text", &VoyageHeader::arr_local_text, 10},
                                     {"pr_course_text", &VoyageHeader::pr_course_text, 3},
                                     {"req_speed_tenths", &VoyageHeader::req_speed_tenths, 3},
                                     {"pr_speed_tenths", &VoyageHeader::pr_speed_tenths, 3}};

// Numbers that must stay finite; a division by a zero speed or time, for example, would leave an
// infinity or a NaN that later sums carry on.
float Waypoint::*const waypoint_numbers[] = {&Waypoint::lat_deg,  &Waypoint::lon_deg,
                                             &Waypoint::speed,    &Waypoint::course,
                                             &Waypoint::leg_dist, &Waypoint::total_dist};
float VoyageHeader::*const header_numbers[] = {
    &VoyageHeader::pr_avg_speed,      &VoyageHeader::pr_distance,
    &VoyageHeader::pr_speed_required, &VoyageHeader::pr_total_avg_speed,
    &VoyageHeader::pr_steaming_time,  &VoyageHeader::pr_total_steaming_time};

[[noreturn]] void fail(const std::string &what) {
    throw CheckFailed{what};
}

void check_index(const char *name, int value, int low, int high) {
    // Both limits are allowed values.
    if (value < low || value > high)
        fail(std::string(name) + " = " + std::to_string(value) + ", outside " +
             std::to_string(low) + ".." + std::to_string(high));
}

void check_width(const std::string &name, const std::string &text, size_t width) {
    if (text.size() > width)
        fail(name + " holds " + std::to_string(text.size()) + " characters, more than " +
             std::to_string(width) + ": \"" + text + "\"");
}

void check_number(const std::string &name, double value) {
    if (!std::isfinite(value)) fail(name + " is not a finite number");
}

// Indices, numbers and text widths of the voyage store, the set-up record and the
// screens' shared state. State of screens still to come belongs here too.
void check_store() {
    // The waypoint count has its own limit, max_waypoint_index; the indices below it may reach the
    // last slot of the table.
    check_index("wp_count", voyage.wp_count, 0, max_waypoint_index);
    check_index("pr_index", voyage.pr_index, 0, waypoint_slots - 1);
    check_index("prev_pr_index", voyage.prev_pr_index, 0, waypoint_slots - 1);
    check_index("plan_state().slowdown_first", plan_state().slowdown_first, 0, waypoint_slots - 1);
    check_index("plan_state().first_rpm_leg", plan_state().first_rpm_leg, 0, waypoint_slots - 1);
    check_index("entry().wp_index", entry().wp_index, 0, waypoint_slots - 1);
    check_index("slowdown_last", setup.slowdown_last, 0, 5);
    check_index("telex_last", setup.telex_last, 0, 5);
    // All slots are checked, also those beyond wp_count, so a bad value left behind by a deletion
    // or a shorter voyage is found too.
    for (int i = 0; i < waypoint_slots; ++i) {
        std::string at = "(" + std::to_string(i) + ")";
        for (const auto &w : waypoint_widths) check_width(w.name + at, wp[i].*w.field, w.width);
        for (auto field : waypoint_numbers)
            check_number("a number of waypoint " + at, wp[i].*field);
    }
    for (const auto &w : header_widths) check_width(w.name, voyage.*w.field, w.width);
    for (auto field : header_numbers) check_number("a number of the voyage header", voyage.*field);
    for (const auto &note : chart_notes) check_width("chart note", note, 240);
    check_width("working_file", working_file, 8);
    check_width("waypoint_drive", setup.waypoint_drive, 1);
    check_width("email_dir", setup.email_dir, 11);
    // The conversions give the list one element type, without which the loop over the braces would
    // not compile if floats and doubles were mixed.
    for (double value :
         {double(entry().current_entry.lat_deg), double(entry().current_entry.lon_deg),
          double(entry().current_entry.entry_speed), double(voyage_month().month_hours),
          double(clock_state().now_hours), double(propeller_model().knots_per_rpm),
          double(propeller_model().slip_offset)})
        check_number("a number of the shared working state", value);
}

// No "nan" or "inf" word on the screen (the forms in which the C++ library writes
// them), and the cursor on the screen. Typed lines get only capital letters from
// the monkey (apart from a few answers of the tables), so that typed text beside
// the screen's own words never forms such a word.
void check_screen() {
    for (int r = 1; r <= platform::screen_rows; ++r) {
        std::string text = screen_row_text(r);
        // Cuts the row into unbroken runs of letters and compares whole words: "-nan" yields "nan"
        // and fails, while "information" is one word and passes. Only small letters match.
        for (size_t i = 0; i < text.size();) {
            if (!std::isalpha(static_cast<unsigned char>(text[i]))) {
                ++i;
                continue;
            }
            size_t end = i;
            std::string word;
            while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
                word += text[end++];
            if (word == "nan" || word == "inf" || word == "infinity")
                fail("row " + std::to_string(r) + " shows a number that is not finite: " + text);
            i = end;
        }
    }
    check_index("cursor row", cursor_row(), 1, platform::screen_rows);
    check_index("cursor column", cursor_col(), 1, platform::screen_cols);
}

// The screen of the table on display, or -1. A menu counts only while it waits
// for its key: the menus' key wait leaves the cursor after the clock on row 2, or
// in the track status panel (rows 17-22) while auto-track is on; a typed line
// below a menu, such as "FILE TO SAVE: ", is not the menu.
int current_screen() {
    for (size_t s = 0; s < screens.size(); ++s) {
        const ScreenLetters &screen = screens[s];
        std::string row = screen_row_text(screen.row);
        // The mark must stand exactly at its place; columns count from 1, string positions from 0.
        if (row.compare(screen.col - 1, screen.mark.size(), screen.mark) != 0) continue;
        bool waiting = cursor_row() == 2 || (auto_track_state().auto_track == 1 &&
                                             cursor_row() >= 17 && cursor_row() <= 22);
        // The search goes on, since another table entry may still match while a menu's text is
        // merely left on the screen.
        if (screen.menu && !waiting) continue;
        return static_cast<int>(s);
    }
    return -1;
}

// The answers of the typed-line prompt at the cursor, or "".
std::string_view current_answers() {
    // Text right of the cursor is left out, so only a question already printed before the typing
    // position counts. The first matching table entry wins.
    std::string left = screen_row_text(cursor_row()).substr(0, cursor_col() - 1);
    for (const PromptAnswers &p : prompts)
        if (left.find(p.prompt) != std::string::npos) return p.answers;
    return "";
}

// Generates keys on demand: the base class plays the script, and this class refills it when it is
// empty. The generator and the figures belong to the caller and carry on from one episode to the
// next, so the backend must not outlive them.
class MonkeyBackend : public test::TestBackend {
  public:
    MonkeyBackend(std::mt19937_64 &rng, Figures &figures, long keys)
        : rng_(rng), figures_(figures), keys_left_(keys) {
        until_leaving_ = between(3, 40);
    }

    int poll_key() override {
        // Checking before a key is handed out examines what the previous key did, so a failure
        // points at the last key of the log.
        check_store();
        check_screen();
        // A loop, because a replayed failure switch changes a flag without adding a key to the
        // script. Replayed keys come first; the budget is looked at only when they are used up.
        while (script_done()) {
            if (replay_at_ < replay_.size()) {
                replay_next();
                continue;
            }
            // Running out of keys is a normal end: episode() catches this and records no failure.
            if (keys_left_ <= 0) throw platform::RunEnded{0};
            queue_next();
        }
        return TestBackend::poll_key();
    }

    // Types these keys first (a log's key line), then leaving keys until a menu.
    void replay(const std::string &keys) {
        replay_ = keys;
        // Replayed keys do not use up this budget. The three keys above the limit let a screen
        // that cannot be left fail with the "no menu" message before the budget ends the run.
        keys_left_ = max_leaving_keys + 3;
        until_leaving_ = 0;
    }

    std::string log; // the episode's keys and failure switches

  private:
    long between(long low, long high) {
        return std::uniform_int_distribution<long>(low, high)(rng_);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    // Types one key (or named key) and counts it.
    void key(const std::string &k) {
        // k may also be a whole answer such as "G{CR}", which is counted as one key.
        type(k);
        log += k;
        --keys_left_;
        ++figures_.keys;
        // Backspace takes back the last remembered character; any other named key or whole answer
        // clears the memory.
        if (k == "{BS}") {
            if (!typed_.empty()) typed_.pop_back();
        } else if (k.size() > 1) {
            typed_.clear();
        }
    }

    // Types one printable character, never completing "NAN" or "INF" in the text
    // being typed, so that such a word on the screen is always the program's.
    void character(char c) {
        // The test uses capitals whatever is typed. With "NA" remembered, an n would complete NAN,
        // so X is typed in its place and "AX" is remembered.
        std::string tail = typed_ + static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (tail.ends_with("NAN") || tail.ends_with("INF")) c = 'X';
        typed_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (typed_.size() > 2) typed_.erase(0, typed_.size() - 2);
        key(std::string(1, c));
    }

    void text(std::string_view t) {
        for (char c : t) character(c);
    }

    char letter() { return static_cast<char>('A' + between(0, 25)); }

    void queue_next() {
        int screen = current_screen();
        bool at_menu = screen >= 0 && screens[screen].menu;
        // Reaching a menu is noted first, so the action chosen below is already a free one.
        if (leaving_ && at_menu) {
            ++figures_.drains;
            figures_.longest_drain = std::max(figures_.longest_drain, leaving_count_);
            figures_.drain_keys += leaving_count_;
            leaving_ = false;
            until_leaving_ = between(3, 40);
        }
        // Counts actions, not keys: a whole answer or a long line is one. A drawn 3 gives two free
        // actions before the third call starts leaving. At a menu there is nothing to leave, so
        // only a new count is drawn.
        if (!leaving_ && --until_leaving_ <= 0) {
            leaving_ = !at_menu;
            leaving_count_ = 0;
            until_leaving_ = between(3, 40);
        }
        if (leaving_) {
            // Tested before typing, so exactly 100 leaving keys are tried and the next call fails.
            if (leaving_count_ >= max_leaving_keys)
                fail("no menu after " + std::to_string(max_leaving_keys) + " leaving keys");
            leaving_key();
            return;
        }
        // Prompts are looked up only when no screen of the table is on display.
        std::string_view answers = screen < 0 ? current_answers() : "";
        if (!answers.empty() && chance(0.5)) {
            std::vector<std::string_view> choices;
            // Splits at the bars. For "0|18" the first bar is at 1, giving "0"; the next search
            // finds none and is cut to the length 4, giving "18", after which from is 5 and the
            // loop ends.
            for (size_t from = 0; from <= answers.size();) {
                size_t bar = std::min(answers.find('|', from), answers.size());
                choices.push_back(answers.substr(from, bar - from));
                from = bar + 1;
            }
            text(choices[between(0, static_cast<long>(choices.size()) - 1)]);
            key("{CR}");
            return;
        }
        if (screen >= 0 && chance(0.85)) {
            std::string_view letters = screens[screen].letters;
            char c = letters[between(0, static_cast<long>(letters.size()) - 1)];
            // Counted under the capital even when the small letter is typed, which happens one
            // time in five.
            ++figures_.letters[std::string(screens[screen].name)][c];
            character(chance(0.2) ? static_cast<char>(std::tolower(c)) : c);
            return;
        }
        random_action();
    }

    void leaving_key() {
        ++leaving_count_;
        int screen = current_screen();
        // A screen's own leaving key comes first, then a question on the cursor's row, then one
        // anywhere on the screen, and plain Enter or Escape last.
        if (screen >= 0 && !screens[screen].leave.empty())
            return key(std::string(screens[screen].leave));
        std::string row = screen_row_text(cursor_row());
        // The first match wins, so the order of the table matters: "QUIT TO DOS (Y/N) ?" must
        // stand before the bare "(Y/N)", whose answer lacks the Enter that a typed line needs.
        for (const LeavingAnswer &a : leaving_answers)
            if (!a.anywhere && row.find(a.question) != std::string::npos)
                return key(std::string(a.answer));
        std::string all_rows;
        for (int r = 1; r <= platform::screen_rows; ++r) all_rows += screen_row_text(r);
        for (const LeavingAnswer &a : leaving_answers)
            if (a.anywhere && all_rows.find(a.question) != std::string::npos)
                return key(std::string(a.answer));
        // The count is already raised, so the keys run Enter, Enter, Escape and round again.
        key(leaving_count_ % 3 == 0 ? "{ESC}" : "{CR}");
    }

    void random_action() {
        static constexpr std::string_view punctuation = "-.: \\\"'/,";
        // Each value is one per cent: 28 letters, 18 digits, 12 Enter, and so on. A 95 draws
        // again: three times in ten it gives a long line, otherwise it falls through to the clock
        // jump of up to two days. 98 and 99 switch a failure.
        long r = between(0, 99);
        if (r < 28)
            character(letter());
        else if (r < 46)
            character(static_cast<char>('0' + between(0, 9)));
        else if (r < 58)
            key("{CR}");
        else if (r < 63)
            key("{ESC}");
        else if (r < 68)
            key("{BS}");
        else if (r < 76)
            key(extended_keys[between(0, extended_keys.size() - 1)]);
        else if (r < 84)
            character(punctuation[between(0, punctuation.size() - 1)]);
        else if (r < 95) {
            text(answers[between(0, answers.size() - 1)]);
            key("{CR}");
        } else if (r < 96 && chance(0.3))
            long_line();
        else if (r < 98)
            key("{+" + std::to_string(between(1, 2 * 86400)) + "s}");
        else
            switch_failure();
    }

    // A line of up to 400 printable characters, letters in capitals (no "{", the
    // key script's mark).
    void long_line() {
        // Up to 400 goes well beyond the 255 characters a typed line holds. Space to tilde are the
        // codes 32 to 126.
        long n = between(1, 400);
        for (long i = 0; i < n; ++i) {
            char c = static_cast<char>(between(32, 126));
            character(c == '{' ? '(' : static_cast<char>(std::toupper(c)));
        }
        key("{CR}");
    }

    // The next key or failure switch of the replayed log.
    void replay_next() {
        // A token is a braced name or a single character: "{CR}A" gives "{CR}", then "A". Without
        // a closing brace find() returns npos, which plus 1 wraps to 0; the rest of the line is
        // then taken as one token.
        size_t end =
            replay_[replay_at_] == '{' ? replay_.find('}', replay_at_) + 1 : replay_at_ + 1;
        if (end == 0) end = replay_.size();
        std::string token = replay_.substr(replay_at_, end - replay_at_);
        replay_at_ = end;
        if (!token.starts_with("{fail_")) {
            type(token);
            log += token;
            return;
        }
        for (auto [name, flag] : failures()) {
            // The space after the name makes the match exact. The flag is set to the logged state
            // and not toggled.
            if (token.starts_with(std::string("{fail_") + name + " "))
                *flag = token.ends_with(" on}");
        }
        log += token;
    }

    std::array<std::pair<const char *, bool *>, 5> failures() {
        // Pairs each name in the log with the address of its flag, for both the random switch and
        // the replay. switch_failure() draws from 0 to 4, so its range must follow the size of
        // this table.
        return {{{"print", &fail_print},
                 {"read", &fail_read},
                 {"write", &fail_write},
                 {"list", &fail_list},
                 {"remove", &fail_remove}}};
    }

    // Turns one of the backend's failures on or off.
    void switch_failure() {
        auto [name, flag] = failures()[between(0, 4)];
        *flag = !*flag;
        log += std::string("{fail_") + name + (*flag ? " on}" : " off}");
        // A clock step of no seconds, so that a switch also puts an entry in the script and costs
        // a key of the budget.
        key("{+0s}");
    }

    std::mt19937_64 &rng_;
    Figures &figures_;
    long keys_left_;
    long until_leaving_ = 0;
    bool leaving_ = false;
    int leaving_count_ = 0;
    std::string typed_; // the last two characters typed into a line, upper case
    std::string replay_;
    size_t replay_at_ = 0;
};

// The folder made anew from the sample folder.
void fresh_folder(const std::string &sample_folder) {
    // Empties whatever folder is current, so it may run only inside in_temporary_folder(). For the
    // same reason a relative sample_folder would be looked up in the temporary folder and not
    // where the caller stood.
    for (const auto &entry : std::filesystem::directory_iterator("."))
        std::filesystem::remove_all(entry.path());
    std::filesystem::copy(sample_folder, ".", std::filesystem::copy_options::recursive);
}

// One start of the program, until it ends or its keys run out; false on a failure.
// A log holds the start's clock on its first line and the keys on its second.
bool episode(std::mt19937_64 &rng, Figures &figures, long keys, const std::string &log = "") {
    MonkeyBackend backend(rng, figures, keys);
    platform::backend = &backend;
    // Puts the module state back to its beginning, so that an episode does not inherit the voyage
    // or the screen of the one before.
    platform::reset_module_state();
    // Braces fix the order of the draws from left to right, so a seed gives the same clock with
    // any compiler. Days stop at 28 to be valid in every month.
    platform::DateTime start{static_cast<int>(2026 + rng() % 5), static_cast<int>(1 + rng() % 12),
                             static_cast<int>(1 + rng() % 28),   static_cast<int>(rng() % 24),
                             static_cast<int>(rng() % 60),       0};
    if (!log.empty()) {
        std::istringstream lines(log);
        std::string word, key_line;
        char dash, colon;
        // Reads a line such as "clock 2027-3-5 14:7". Taking each dash as a character first keeps
        // the month and day from being read as negative numbers.
        lines >> word >> start.year >> dash >> start.month >> dash >> start.day >> start.hour >>
            colon >> start.minute;
        // Drops what is left of the clock line. The key line is read whole because spaces are keys
        // too.
        std::getline(lines, word);
        std::getline(lines, key_line);
        backend.replay(key_line);
    }
    backend.set_now(start);
    // The log opens with the clock, so the failure text has the two lines that a replay needs at
    // its top.
    backend.log = "clock " + std::to_string(start.year) + "-" + std::to_string(start.month) + "-" +
                  std::to_string(start.day) + " " + std::to_string(start.hour) + ":" +
                  std::to_string(start.minute) + "\n";
    ++figures.episodes;
    // Three ways to end: the program returns by itself, the keys run out (no failure), or a check
    // or an escaped exception fills in the failure.
    try {
        voyalog_run();
        ++figures.program_ends;
    } catch (const platform::RunEnded &) {
    } catch (const CheckFailed &failed) {
        figures.failure = failed.what;
    } catch (const std::exception &error) {
        figures.failure = std::string("exception: ") + error.what();
    }
    // The backend is a local object, so the global pointer must not keep its address after the
    // return.
    platform::backend = nullptr;
    if (figures.failure.empty()) return true;
    // The screen is copied here, while the module state is still the failed run's; the next reset
    // would clear it.
    std::ostringstream screen;
    screen << "cursor at row " << cursor_row() << ", column " << cursor_col() << "\n";
    for (int r = 1; r <= platform::screen_rows; ++r) screen << screen_row_text(r) << "\n";
    figures.failure_keys = backend.log + "\n" + screen.str();
    return false;
}

} // namespace

namespace {
// Runs body in a temporary folder, removed afterwards.
template <typename Body> void in_temporary_folder(Body body) {
    // A writable array, because mkdtemp() replaces the six X's in place with the name it has
    // chosen.
    char name[] = "/tmp/voyalog-monkey-XXXXXX";
    if (!mkdtemp(name)) throw std::runtime_error("no temporary folder");
    std::filesystem::path old_folder = std::filesystem::current_path();
    // The current folder belongs to the whole process, so nothing else may depend on it while body
    // runs. It is put back before the temporary folder is removed.
    std::filesystem::current_path(name);
    body();
    std::filesystem::current_path(old_folder);
    std::filesystem::remove_all(name);
}
} // namespace

Figures run(std::uint64_t seed, long keys, const std::string &sample_folder) {
    Figures figures;
    std::mt19937_64 rng(seed);
    in_temporary_folder([&] {
        // An episode gets 200 to 4999 keys, cut to what is left: with 300 to go, a draw of 2000
        // becomes 300. Keys unused by a program that quits early go to the next start. The budget
        // is tested between actions, so the total may run slightly over.
        while (figures.keys < keys) {
            fresh_folder(sample_folder);
            long length =
                std::min<long>(keys - figures.keys, 200 + static_cast<long>(rng() % 4800));
            if (!episode(rng, figures, length)) break;
        }
    });
    return figures;
}

Figures replay(const std::string &log, const std::string &sample_folder) {
    Figures figures;
    // The seed is fixed, and the clock drawn from it is replaced by the one in the log. Random
    // actions can still follow if the replay reaches a menu with keys left.
    std::mt19937_64 rng(0);
    in_temporary_folder([&] {
        fresh_folder(sample_folder);
        episode(rng, figures, 0, log);
    });
    return figures;
}

std::string store_failure() {
    // Runs the store's checks outside an episode. The first broken rule ends them, so at most one
    // is reported; an empty string means that none was found.
    try {
        check_store();
    } catch (const CheckFailed &failed) {
        return failed.what;
    }
    return "";
}

std::string summary(const Figures &f) {
    std::ostringstream out;
    out << f.keys << " keys, " << f.episodes << " starts, " << f.program_ends
        << " ended by the program; " << f.drains << " runs of leaving keys, longest "
        << f.longest_drain << ", mean "
        << (f.drains ? static_cast<double>(f.drain_keys) / f.drains : 0.0) << "\n";
    for (const auto &[screen, letters] : f.letters) {
        out << "  " << screen << ":";
        for (const auto &[letter, count] : letters) out << " " << letter << "=" << count;
        out << "\n";
    }
    // failure_keys already holds the log followed by the screen, and ends with a line break.
    if (!f.failure.empty()) out << "FAILURE: " << f.failure << "\n" << f.failure_keys;
    return out.str();
}

} // namespace monkey
