#include "sailing/voyage_legs.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "sailing/clock.h"
#include "sailing/sailing.h"
#include "sailing/text_forms.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

float knots_per_rpm = 0;
float slip_offset = 0;

namespace {
const platform::StateReset state_reset{[] { knots_per_rpm = slip_offset = 0; }};
} // namespace

namespace {

void show_wait() {
    clear_screen();
    print_at(10, 37, "WAIT !");
    refresh_screen();
}

bool has_fixed_time(int i) {
    return !wp[i].fixed_time.empty();
}

// Index of the first waypoint with a fixed time, or -1 when there is none.
int first_fixed_time() {
    for (int i = 0; i <= voyage.wp_count; ++i)
        if (has_fixed_time(i)) return i;
    return -1;
}

// Empties the ETAs before the first fixed time (all of them when there is none).
void clear_etas_before_first_fixed_time() {
    int first = first_fixed_time();
    int end = first < 0 ? voyage.wp_count + 1 : first;
    for (int i = 0; i < end; ++i) wp[i].eta = "";
}

// Hours from one DDHHMM time to a later one; a later time whose hour count is
// below the earlier one lies in the next month (one wrap).
float elapsed_hours(const std::string &earlier, const std::string &later) {
    float from = ddhhmm_to_hours(earlier), to = ddhhmm_to_hours(later);
    if (from > to) to += month_hours;
    return to - from;
}

// distance / hours, or 0 when no time has passed.
float per_hour(float distance, float hours) {
    return hours > 0 ? distance / hours : 0;
}

// A leg without its own speed sails at the speed of the leg before it.
void fill_speed(int k) {
    if (wp[k].speed == 0 && wp[k + 1].leg_dist > 0) wp[k].speed = wp[k - 1].speed;
}

// Track types compared as views (no library call).
bool is_track(const Waypoint &w, std::string_view type) {
    return std::string_view(w.track_type) == type;
}

// The rhumb-line course from one waypoint to another as three digits; the course of
// a position report on a coastal leg, which has no computed course of its own.
std::string direct_course_text(const Waypoint &from, const Waypoint &to) {
    const LegGeometry g = relate_leg(point_of(from), point_of(to));
    const float course = true_course(g, leg_distance(g, "RL").course_angle);
    return course_three_digits(course);
}

// Legs: course and distance of legs start to wp_count, and the totals.
void compute_legs(int start) {
    wp[0].total_dist = 0;
    for (int i = start; i <= voyage.wp_count; ++i) {
        Waypoint &from = wp[i - 1], &to = wp[i];
        if (!is_track(from, "CO")) {
            SailedLeg leg = sail_waypoint_leg(from, to);
            to.leg_dist = leg.distance;
            from.course = leg.true_course;
            from.course_text = std::move(leg.course_text);
            if (i == 1 || i == voyage.pr_index + 1) {
                std::string three = course_three_digits(from.course);
                if (i == 1) voyage.initial_course_text = three;
                if (i == voyage.pr_index + 1) voyage.pr_course_text = three;
            }
        } else if (voyage.pr_index != 0 && i == voyage.pr_index + 1) {
            voyage.pr_course_text = direct_course_text(from, to);
        }
        to.total_dist = from.total_dist + to.leg_dist;
        to.total_dist_text = tenths_text(to.total_dist, 5, ' ');
        to.leg_dist_text = tenths_text(to.leg_dist, 6, ' ');
    }
}

// Speeds between fixed times: each leg between two fixed times gets the speed that
// meets them; the legs after the last one without a speed of their own take it
// from the leg before them, as every leg does (compute_times). (The ETAs are all
// written by compute_etas.)
void speeds_from_fixed_times() {
    int n = voyage.wp_count;
    int j = first_fixed_time();
    if (j < 0) return;
    for (int i = j + 1; i <= n; ++i) {
        if (!has_fixed_time(i)) continue;
        float v = per_hour(wp[i].total_dist - wp[j].total_dist,
                           elapsed_hours(wp[j].fixed_time, wp[i].fixed_time));
        for (int k = j; k < i; ++k) wp[k].speed = v;
        j = i;
    }
}

// ETAs: from each fixed time on through the leg speeds.
void compute_etas() {
    clear_etas_before_first_fixed_time();
    int first = first_fixed_time();
    if (first < 0) return;
    float base = 0, acc = 0;
    for (int i = first; i <= voyage.wp_count; ++i) {
        Waypoint &to = wp[i], &from = wp[std::max(i - 1, 0)];
        if (has_fixed_time(i)) {
            to.eta = to.fixed_time;
            base = ddhhmm_to_hours(to.fixed_time);
            acc = 0;
        } else if (to.leg_dist == 0) {
            to.eta = from.eta;
            from.speed = 0;
        } else if (from.speed == 0) {
            to.eta = "";
        } else {
            acc += to.leg_dist / from.speed;
            to.eta = hours_to_ddhhmm(base + acc, month_hours);
        }
    }
}

// A tenths text (blanks, digits and a point) reads as 0 by the number reading
// rule exactly when none of its digits is above 0.
bool reads_as_zero(const std::string &tenths) {
    return std::none_of(tenths.begin(), tenths.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// Speed texts: the SPD column text and AMVER tenths of every leg.
void speed_texts() {
    int n = voyage.wp_count;
    for (int i = 0; i < n; ++i) {
        Waypoint &w = wp[i];
        if (w.speed == 0) {
            w.speed_text = "N/A";
            w.speed_tenths = "000";
            continue;
        }
        w.speed_text = tenths_text(w.speed, 2, ' ');
        if (reads_as_zero(w.speed_text)) w.speed_text = "";
        w.speed_tenths = format_three_digits(std::floor(w.speed * 10 + 0.5f));
    }
    wp[n].speed_text = "";
}

// Speed required: from the latest report (or the departure) to the arrival
// ETA, and the RPM of the planned slow-down legs.
void speed_required() {
    int n = voyage.wp_count, p = voyage.pr_index;
    float speed =
        per_hour(wp[n].total_dist - wp[p].total_dist, elapsed_hours(wp[p].eta, wp[n].eta));
    voyage.req_speed_tenths = format_three_digits(std::floor(speed * 10 + 0.5f));
    if (plan_state().slowdown_first == 0 || knots_per_rpm == 0) return;
    for (int k = plan_state().first_rpm_leg; k < n; ++k) {
        if (wp[k].speed_text.empty()) continue;
        float rpm = std::floor((wp[k].speed - slip_offset) / knots_per_rpm + 0.5f);
        wp[k].speed_text += "/" + number_text(rpm).substr(1, 5);
    }
}

// Report figures: those of the position report slip.
void position_report_figures() {
    int n = voyage.wp_count, p = voyage.pr_index, q = voyage.prev_pr_index;
    float t_p = ddhhmm_to_hours(wp[p].eta), t_q = ddhhmm_to_hours(wp[q].eta);
    if (t_p < t_q) t_p += month_hours;
    voyage.pr_steaming_time = t_p - t_q;
    voyage.pr_total_steaming_time = elapsed_hours(wp[0].eta, wp[p].eta);
    float d = wp[p].total_dist - wp[q].total_dist;
    voyage.pr_distance = round_tenths(d);
    voyage.pr_avg_speed = per_hour(d, voyage.pr_steaming_time);
    voyage.pr_total_avg_speed =
        round_hundredths(per_hour(wp[p].total_dist, voyage.pr_total_steaming_time));
    voyage.pr_speed_tenths = format_three_digits(std::floor(voyage.pr_avg_speed * 10 + 0.5f));
    float t_n = ddhhmm_to_hours(wp[n].eta);
    if (t_n < t_p) t_n += month_hours;
    voyage.pr_speed_required = per_hour(wp[n].total_dist - wp[p].total_dist, t_n - t_p);
}

// Local arrival time: the arrival ETA in the arrival point's local time, "23 1345 LT".
void local_arrival_time() {
    const std::string &eta = wp[voyage.wp_count].eta;
    if (eta.empty() || voyage.arr_zone.empty()) {
        voyage.arr_local_text = "";
        return;
    }
    double local = static_cast<double>(ddhhmm_to_hours(eta)) - number_value(voyage.arr_zone);
    std::string t = hours_to_ddhhmm(static_cast<float>(local), month_hours);
    voyage.arr_local_text = t.substr(0, 2) + " " + t.substr(t.size() - 4) + " LT";
}

// Everything after the legs: speeds, ETAs, their texts, the speed required, the
// report figures and the local arrival time.
void compute_times() {
    month_length();
    if (!(menu_state().menu_mode == "J" && console_state().key_text == "Y"))
        speeds_from_fixed_times();
    for (int k = 1; k < voyage.wp_count; ++k) fill_speed(k);
    compute_etas();
    speed_texts();
    // The speed required and the report figures need both ends of the run in time.
    if (!wp[voyage.wp_count].eta.empty() && !wp[voyage.pr_index].eta.empty()) {
        speed_required();
        if (voyage.pr_index >= 1) position_report_figures();
    }
    local_arrival_time();
}

} // namespace

void compute_voyage() {
    compute_voyage_from(1);
}

void compute_voyage_from(int start) {
    show_wait();
    compute_legs(std::max(start, 1));
    show_wait();
    compute_times();
}

void compute_voyage_quiet(int start) {
    compute_legs(std::max(start, 1));
    compute_times();
}

void compute_voyage_times() {
    show_wait();
    compute_times();
}

void compute_voyage_local_time() {
    month_length();
    local_arrival_time();
}

bool longer_than_month_wrap(int from) {
    float hours = 0;
    for (int i = from + 1; i <= voyage.wp_count; ++i)
        if (wp[i].leg_dist > 0 && wp[i - 1].speed > 0) hours += wp[i].leg_dist / wp[i - 1].speed;
    return month_hours > 0 && hours >= month_hours;
}
