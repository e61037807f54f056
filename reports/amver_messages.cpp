#include "reports/amver_messages.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "reports/amver_arrival.h"
#include "reports/message_output.h"
#include "sailing/text_forms.h"
#include "screens/waypoint_entry.h"
#include "setup/setup_record.h"
#include "voyagefile/voyage_file.h"

#include <cmath>

std::string amver_remarks;

namespace {
const platform::StateReset state_reset{[] { amver_remarks.clear(); }};
} // namespace

namespace {

constexpr float condense_limit = 80; // nautical miles

std::string point(const Waypoint &w) {
    return w.lat_compact + "/" + w.lon_compact;
}

// "L/" of the leg from waypoint k-1 to k with the position and ETA of k.
std::string route_line(int k) {
    const Waypoint &from = wp[k - 1];
    return "L/" + from.track_type + "/" + from.speed_tenths + "/" + point(wp[k]) + "/" + wp[k].eta +
           "Z//";
}

// "L/" of the last leg, whose end point is in the "I/" line.
std::string closing_route_line() {
    const Waypoint &from = wp[voyage.wp_count - 1];
    return "L/" + from.track_type + "/" + from.speed_tenths + "//";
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

// The reported time, position and course of a position or deviation report.
std::vector<std::string> report_opening(const std::string &header) {
    const Waypoint &report = wp[voyage.pr_index];
    return {header, setup.amver_a_line, "B/" + report.fixed_time + "Z//",
            "C/" + point(report) + "//", "E/" + voyage.pr_course_text + "//"};
}

void add_closing(std::vector<std::string> &lines) {
    lines.push_back(setup.amver_m_line);
    if (!amver_remarks.empty()) lines.push_back("X/" + amver_remarks + "//");
}

bool is_deviation(const std::string &key) {
    return key == "V" && voyage.pr_index != 0;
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
                                      "E/" + voyage.initial_course_text + "//",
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
    // A report whose time was removed in the list has no "B/" time to send.
    const bool report_untimed = voyage.pr_index > 0 && wp[voyage.pr_index].fixed_time.empty();
    if (wp[0].eta.empty() || wp[voyage.wp_count].eta.empty() || report_untimed) {
        print_at(25, 23, "Insufficient data for AMVER message");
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
    amver_remarks = upper_case(input_line(" (AMVER `X' line): ", false, "/"));
    std::vector<std::string> lines = voyage.pr_index == 0 ? departure_message_lines()
                                     : is_deviation(key)  ? deviation_message_lines()
                                                          : position_report_lines();
    if (!output_message(lines)) return;
    strike_any_key();
}

void condense_for_amver() {
    merge_short_legs(0, condense_limit);
}

void merge_short_legs(int first_leg, float limit) {
    int i = first_leg;
    for (int j = i + 1; j <= voyage.wp_count - 1; j = i + 1) {
        if (keep_waypoint(i, j, limit)) {
            ++i;
            continue;
        }
        wp[i].track_type = "CO";
        remove_joining_legs(j);
        wp[j].leg_dist_text = tenths_text(wp[j].leg_dist, 6, ' ');
    }
}
