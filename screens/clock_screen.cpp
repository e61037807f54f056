/*
 * Checks typed times and the clock against the voyage and asks for what has to be corrected.
 * prepare_tracking ties the steps together: check_voyage_clock calls set_date_time and compares
 * again until the months agree or the officer leaves, and only after agreement is auto-track
 * turned on and a missing zone asked for. The date and time questions share one loop, whose accept
 * function parses the answer, sets the platform's clock and tells whether to ask again.
 */
#include "screens/clock_screen.h"

#include "console/console.h"
#include "console/track_display.h"
#include "platform/module_state.h"
#include "platform/platform.h"
#include "sailing/calendar.h"
#include "sailing/clock.h"
#include "sailing/text_forms.h"

#include <cmath>
#include <optional>

ClockState &clock_state() {
    static ClockState state;
    return state;
}

namespace {
const platform::StateReset state_reset{[] { clock_state() = {}; }};
} // namespace

namespace {

// Empty text gives false too, so the std::stoi calls behind this check never meet an empty part.
bool all_digits(const std::string &text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

// A typed date "MM-DD-YYYY" (also one-digit month or day, a two-digit year of this
// century, "/" or "." between the parts) on the clock's time of day; nullopt when
// it is no calendar date from 1980 to 2099.
std::optional<platform::DateTime> parse_date(const std::string &text,
                                             const platform::DateTime &clock) {
    size_t first = text.find_first_of("-/.");
    // Without a first separator there is no second. A third one stays in the year part and fails
    // the digit check.
    size_t second = first == std::string::npos ? first : text.find_first_of("-/.", first + 1);
    if (second == std::string::npos) return std::nullopt;
    std::string month = text.substr(0, first);
    std::string day = text.substr(first + 1, second - first - 1);
    std::string year = text.substr(second + 1);
    // The length limits also keep std::stoi within the range of int; beyond it, it would throw.
    if (!all_digits(month) || !all_digits(day) || !all_digits(year) || month.size() > 2 ||
        day.size() > 2 || (year.size() != 2 && year.size() != 4))
        return std::nullopt;
    platform::DateTime when = clock;
    when.month = std::stoi(month);
    when.day = std::stoi(day);
    // "25" gives 2025, while "2025" is taken as it stands.
    when.year = std::stoi(year) + (year.size() == 2 ? 2000 : 0);
    if (when.year < 1980 || when.year > 2099 || !is_calendar_date(when.year, when.month, when.day))
        return std::nullopt;
    return when;
}

// "HH:MM" or "HH:MM:SS" has the form of a time of day.
bool time_form(const std::string &text) {
    if (text.size() == 5) return text[2] == ':';
    return text.size() == 8 && text[2] == ':' && text[5] == ':';
}

// A time of the right form on the clock's date; nullopt when it is no time of day.
std::optional<platform::DateTime> parse_time(const std::string &text,
                                             const platform::DateTime &clock) {
    // The text must have passed time_form, which fixes the parts at offsets 0, 3 and 6. "14:30"
    // sets the seconds to 00; "24:00" is refused because the hour ends at 23.
    std::string hour = text.substr(0, 2), minute = text.substr(3, 2);
    std::string second = text.size() == 8 ? text.substr(6, 2) : "00";
    if (!all_digits(hour) || !all_digits(minute) || !all_digits(second)) return std::nullopt;
    platform::DateTime when = clock;
    when.hour = std::stoi(hour);
    when.minute = std::stoi(minute);
    when.second = std::stoi(second);
    if (when.hour > 23 || when.minute > 59 || when.second > 59) return std::nullopt;
    return when;
}

// One question of the SET DATE/TIME screen at column 15 of row: the prompt and
// the clock's present text, answered right behind it. A refused value beeps and
// is asked again on the same row.
template <typename Accept>
void ask_clock_value(int row, const std::string &prompt, std::string (*present)(), Accept accept) {
    for (;;) {
        // present is called on each pass, so the question shows the clock as it is now.
        print_at(row, 15, prompt + present());
        std::string answer = input_line("  ");
        if (accept(answer)) return;
        beep();
        print_at(row, 1, blank_line);
    }
}

} // namespace

void validate_ddhhmm(const std::string &text) {
    // Clearing and writing row 24 move the cursor, so its place is saved here and restored at the
    // end.
    int row = cursor_row(), col = cursor_col();
    clear_row_24();
    bool refused = !is_date_time_group(text);
    clock_state().date_time_error = refused ? "E" : "";
    if (refused) {
        beep();
        print_at(24, 17, "Error!  Format is DDHHMM.  Enter all 6 characters!");
    }
    locate(row, col);
}

std::string check_voyage_clock() {
    for (;;) {
        // Read again on each pass, because set_date_time may have changed the clock since the last
        // comparison.
        platform::DateTime clock = platform::backend->now();
        double voyage_month = number_value(voyage.dep_month);
        clock_state().now_hours = ddhhmm_to_hours(now_ddhhmm());
        // A departure day and hour not yet passed this month means that the present lies in the
        // month after it. With departure 311200 in month 12 and the clock at 020800, 31 12:00 is
        // later than 02 08:00, so month 1 is expected. With departure 100600 in month 3 and the
        // clock at 120900, month 3 stays.
        if (ddhhmm_to_hours(wp[0].fixed_time) >= clock_state().now_hours)
            voyage_month = voyage_month == 12 ? 1 : voyage_month + 1;
        if (clock.month == voyage_month) {
            // No key was pressed on this path; "S" is set so that callers find the same answer as
            // after a corrected clock.
            console_state().key_text = "S";
            return console_state().key_text;
        }
        clear_screen();
        show_date_time();
        print_line();
        print_text("Date-time out of range...");
        print_text("Set date-time or Exit ?");
        do wait_key();
        while (console_state().key_text != "S" && console_state().key_text != "E");
        if (console_state().key_text == "E") return console_state().key_text;
        set_date_time();
    }
}

void enter_zone(const std::string &point_name) {
    if (voyage.arr_zone.empty()) {
        const Waypoint &arrival = wp[voyage.wp_count];
        // The default is stored before the question, so an empty answer keeps it.
        voyage.arr_zone = default_zone(arrival.lon_deg, arrival.lon_hemi);
    }
    for (;;) {
        std::string answer =
            input_line("ZONE DESCRIPTION " + point_name + ", if not " + voyage.arr_zone + ": ");
        if (answer.empty()) return;
        double z = std::fabs(number_value(answer));
        double fraction = z - std::floor(z);
        // The sign is dropped for the test only: "-9.5" gives 9.5 with fraction 0.5 and is kept as
        // typed, while "5.75" and "13" are refused.
        if (z <= 12 && (fraction == 0 || fraction == 0.5)) {
            voyage.arr_zone = answer;
            return;
        }
        beep();
        // The answer has moved the cursor down a row, so the error goes beside the answer and the
        // question is repeated below it.
        int answer_row = cursor_row() - 1;
        print_at(answer_row, 50, "ERROR");
        locate(answer_row + 1, 1);
    }
}

void set_date_time() {
    clear_screen();
    ask_clock_value(5, "Enter GMT date, if not ", date_text, [](const std::string &answer) {
        // The shortest date parse_date accepts, such as "3-7-25", has six characters; anything
        // shorter leaves the clock alone.
        if (answer.size() <= 5) return true;
        auto when = parse_date(answer, platform::backend->now());
        if (when) platform::backend->set_clock(*when);
        return when.has_value();
    });
    print_line();
    ask_clock_value(cursor_row(), "Enter GMT time, if not ", time_text,
                    [](const std::string &answer) {
                        // Text without the form of a time keeps the present one; "25:10" has the
                        // form but is no time of day, so it is asked again.
                        if (!time_form(answer)) return true;
                        // The clock is read here, after the date question, so a date just set is
                        // kept.
                        auto when = parse_time(answer, platform::backend->now());
                        if (when) platform::backend->set_clock(*when);
                        return when.has_value();
                    });
    print_line();
}

bool prepare_tracking() {
    clear_screen();
    // This comes first so that leaving with "E" changes neither auto_track nor the zone.
    if (check_voyage_clock() == "E") return false;
    auto_track_state().auto_track = 1;
    if (voyage.arr_zone.empty()) enter_zone();
    // track_display() may be null, so it is tested before the call.
    if (plan_state().slowdown_first != 0 && track_display())
        track_display()->start_order_tracking();
    return true;
}
