#include "reports/amver_messages.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "reports/condensed_plan.h"
#include "reports/message_output.h"
#include "sailing/text_forms.h"
#include "screens/voyage_compute.h"
#include "screens/waypoint_entry.h"
#include "setup/setup_record.h"
#include "voyagefile/voyage_file.h"

#include <algorithm>
#include <cmath>
#include <numeric>

AmverAnswers &amver_answers() {
    static AmverAnswers answers;
    return answers;
}

namespace {
const platform::StateReset state_reset{[] { amver_answers() = {}; }};
} // namespace

namespace {

constexpr float condense_limit = 80; // nautical miles

std::string point(const Waypoint &w) {
    return w.lat_compact + "/" + w.lon_compact;
}

// "L/" of the leg from waypoint k-1 to k with the position and ETA of k.
std::string route_line(int k) {
    const Waypoint &from = wp[k - 1];
    return "L/" + track_text(from.track_type) + "/" + from.speed_tenths + "/" + point(wp[k]) + "/" +
           wp[k].eta + "Z//";
}

// "L/" of the last leg, whose end point is in the "I/" line.
std::string closing_route_line() {
    const Waypoint &from = wp[voyage.wp_count - 1];
    return "L/" + track_text(from.track_type) + "/" + from.speed_tenths + "//";
}

std::string departure_line() {
    return "G/" + amver_field(voyage.dep_name) + "/" + point(wp[0]) + "//";
}

std::string arrival_line() {
    const Waypoint &arrival = wp[voyage.wp_count];
    return "I/" + amver_field(voyage.arr_name) + "/" + point(arrival) + "/" + arrival.eta + "Z//";
}

// The route after waypoint first - 1: full lines for first .. N-1 and the closing
// line, or nothing when first is beyond N-1.
void add_route(std::vector<std::string> &lines, int first) {
    if (first > voyage.wp_count - 1) return;
    for (int k = first; k < voyage.wp_count; ++k) lines.push_back(route_line(k));
    lines.push_back(closing_route_line());
}

// A course as the "E/" line sends it: 000 to 359. A voyage file saved with the
// course 359.5 or more rounded up reads "360" and is sent as "000".
std::string sent_course(const std::string &text) {
    return number_value(text) == 360 ? "000" : text;
}

// The reported time, position and course of a position or deviation report.
std::vector<std::string> report_opening(const std::string &header) {
    const Waypoint &report = wp[voyage.pr_index];
    return {header, setup.amver_a_line, "B/" + report.fixed_time + "Z//",
            "C/" + point(report) + "//", "E/" + sent_course(voyage.pr_course_text) + "//"};
}

void add_closing(std::vector<std::string> &lines) {
    lines.push_back(setup.amver_m_line);
    if (!amver_answers().amver_remarks.empty())
        lines.push_back("X/" + amver_answers().amver_remarks + "//");
}

bool is_deviation(const std::string &key) {
    return key == "V" && voyage.pr_index != 0;
}

constexpr const char *insufficient_data = "Insufficient data for AMVER message";

// The times a message sends: the report's time; for a message with a route the
// departure's (or the report's) and the ETAs of the waypoints after it.
std::vector<std::string> sent_times(const std::string &key) {
    const int p = voyage.pr_index;
    if (p != 0 && !is_deviation(key)) return {wp[p].fixed_time};
    std::vector<std::string> times = {p != 0 ? wp[p].fixed_time : wp[0].eta};
    for (int k = p + 1; k <= voyage.wp_count; ++k) times.push_back(wp[k].eta);
    return times;
}

// Why the message of key cannot be sent, "" when it can: the departure time, the
// arrival ETA, a time it sends (a report's removed in the list, a route without
// times), a port name ("G//") or the time to go is missing, or the times are no
// date-time groups or wrap past a month (so that the speed from them is wrong).
std::string refusal(const std::string &key) {
    const std::vector<std::string> times = sent_times(key);
    const bool with_route = times.size() > 1;
    const bool missing = wp[0].eta.empty() || wp[voyage.wp_count].eta.empty() ||
                         std::ranges::any_of(times, &std::string::empty) ||
                         (with_route && (voyage.dep_name.empty() || voyage.arr_name.empty() ||
                                         number_value(voyage.req_speed_tenths) == 0));
    if (missing) return insufficient_data;
    if (with_route && longer_than_month_wrap(voyage.pr_index))
        return "Voyage longer than one month's wrap: no AMVER message";
    for (const std::string &t : times)
        if (!is_date_time_group(t)) return "Time " + t + " is no date-time group: no AMVER message";
    return "";
}

// Two legs meeting at waypoint j, after leg i, are kept apart when their sum is
// over the limit in whole miles or when they are run at different speeds.
bool keep_waypoint(int i, int j, float limit) {
    return std::floor(wp[j].leg_dist + wp[j + 1].leg_dist) > limit || wp[j].speed != wp[i].speed;
}

} // namespace

std::vector<std::string> departure_message_lines() {
    std::vector<std::string> lines = {"AMVER/SP//",
                                      setup.amver_a_line,
                                      "B/" + wp[0].eta + "Z//",
                                      "E/" + sent_course(voyage.initial_course_text) + "//",
                                      "F/" + voyage.req_speed_tenths + "//",
                                      departure_line(),
                                      arrival_line()};
    add_route(lines, 1);
    add_closing(lines);
    return lines;
}

std::vector<std::string> position_report_lines() {
    std::vector<std::string> lines = report_opening("AMVER/PR//");
    lines.push_back("F/" + voyage.pr_speed_tenths + "//");
    add_closing(lines);
    return lines;
}

std::vector<std::string> deviation_message_lines() {
    std::vector<std::string> lines = report_opening("AMVER/DR//");
    lines.push_back("F/" + voyage.req_speed_tenths + "//");
    lines.push_back(departure_line());
    lines.push_back(arrival_line());
    add_route(lines, voyage.pr_index + 1);
    add_closing(lines);
    return lines;
}

void amver_message(const std::string &key) {
    const std::string refused = refusal(key);
    if (!refused.empty()) {
        print_at(25, 23, refused);
        error_tone();
        return;
    }
    if (voyage.pr_index == 0 && voyage.initial_course_text.empty()) {
        locate(16, 1); // below the menu entries
        ask_initial_course();
        if (voyage.initial_course_text.empty()) return;
    }
    clear_screen();
    print_text(is_deviation(key) ? "REASON FOR DEVIATION" : "REMARKS");
    // A "/" would split the X line's one field: it is refused as a comma is.
    amver_answers().amver_remarks = upper_case(input_line(" (AMVER `X' line): ", false, "/"));
    if (voyage.pr_index == 0 && show_condensed_plan_note(cursor_row(), false)) print_line();
    std::vector<std::string> lines = voyage.pr_index == 0 ? departure_message_lines()
                                     : is_deviation(key)  ? deviation_message_lines()
                                                          : position_report_lines();
    if (!output_message(lines)) return;
    strike_any_key();
}

void condense_for_amver() {
    const std::vector<Waypoint> detailed(wp.begin(), wp.begin() + voyage.wp_count + 1);
    check_condensed_plan(detailed, merge_short_legs(0, condense_limit));
}

std::vector<int> merge_short_legs(int first_leg, float limit) {
    std::vector<int> kept(voyage.wp_count + 1);
    std::iota(kept.begin(), kept.end(), 0);
    int i = first_leg;
    for (int j = i + 1; j <= voyage.wp_count - 1; j = i + 1) {
        if (keep_waypoint(i, j, limit)) {
            ++i;
            continue;
        }
        wp[i].track_type = TrackType::coastal;
        remove_joining_legs(j);
        kept.erase(kept.begin() + j);
        wp[j].leg_dist_text = tenths_text(wp[j].leg_dist, 6, ' ');
    }
    return kept;
}
