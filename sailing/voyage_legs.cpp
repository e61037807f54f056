#include "sailing/voyage_legs.h"

#include "platform/module_state.h"
#include "sailing/sailing.h"
#include "sailing/text_forms.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
PropellerModel propeller;
const platform::StateReset state_reset{[] { propeller = {}; }};
} // namespace

PropellerModel &propeller_model() {
    return propeller;
}

namespace {

// One computation: the voyage it works on and its inputs.
struct Run {
    VoyageHeader &header;
    std::span<Waypoint> points;
    const LegInputs &in;
};

bool has_fixed_time(const Run &r, int i) {
    return !r.points[i].fixed_time.empty();
}

// Index of the first waypoint with a fixed time, or -1 when there is none.
int first_fixed_time(const Run &r) {
    for (int i = 0; i <= r.header.wp_count; ++i)
        if (has_fixed_time(r, i)) return i;
    return -1;
}

// Empties the ETAs before the first fixed time (all of them when there is none).
void clear_etas_before_first_fixed_time(const Run &r) {
    int first = first_fixed_time(r);
    int end = first < 0 ? r.header.wp_count + 1 : first;
    for (int i = 0; i < end; ++i) r.points[i].eta = "";
}

// Hours from one DDHHMM time to a later one; a later time whose hour count is
// below the earlier one lies in the next month (one wrap).
float elapsed_hours(const Run &r, const std::string &earlier, const std::string &later) {
    float from = ddhhmm_to_hours(earlier), to = ddhhmm_to_hours(later);
    if (from > to) to += r.in.month_hours;
    return to - from;
}

// distance / hours, or 0 when no time has passed.
float per_hour(float distance, float hours) {
    return hours > 0 ? distance / hours : 0;
}

// A leg without its own speed sails at the speed of the leg before it.
void fill_speed(const Run &r, int k) {
    if (r.points[k].speed == 0 && r.points[k + 1].leg_dist > 0)
        r.points[k].speed = r.points[k - 1].speed;
}

// The rhumb-line course from one waypoint to another as three digits; the course of
// a position report on a coastal leg, which has no computed course of its own.
std::string direct_course_text(const Waypoint &from, const Waypoint &to) {
    const LegGeometry g = relate_leg(point_of(from), point_of(to));
    const float course = true_course(g, leg_distance(g, TrackType::rhumb_line).course_angle);
    return course_three_digits(course);
}

// Legs: course and distance of legs start to wp_count, and the totals.
void compute_legs(const Run &r, int start) {
    VoyageHeader &header = r.header;
    r.points[0].total_dist = 0;
    for (int i = start; i <= header.wp_count; ++i) {
        Waypoint &from = r.points[i - 1], &to = r.points[i];
        if (from.track_type != TrackType::coastal) {
            SailedLeg leg = sail_waypoint_leg(from, to);
            to.leg_dist = leg.distance;
            from.course = leg.true_course;
            from.course_text = std::move(leg.course_text);
            if (i == 1 || i == header.pr_index + 1) {
                std::string three = course_three_digits(from.course);
                if (i == 1) header.initial_course_text = three;
                if (i == header.pr_index + 1) header.pr_course_text = three;
            }
        } else if (header.pr_index != 0 && i == header.pr_index + 1) {
            header.pr_course_text = direct_course_text(from, to);
        }
        to.total_dist = from.total_dist + to.leg_dist;
        assign_tenths_text(to.total_dist_text, to.total_dist, 5, ' ');
        assign_tenths_text(to.leg_dist_text, to.leg_dist, 6, ' ');
    }
}

// Speeds between fixed times: each leg between two fixed times gets the speed that
// meets them; the legs after the last one without a speed of their own take it
// from the leg before them, as every leg does (compute_times). (The ETAs are all
// written by compute_etas.)
void speeds_from_fixed_times(const Run &r) {
    int n = r.header.wp_count;
    int j = first_fixed_time(r);
    if (j < 0) return;
    for (int i = j + 1; i <= n; ++i) {
        if (!has_fixed_time(r, i)) continue;
        float v = per_hour(r.points[i].total_dist - r.points[j].total_dist,
                           elapsed_hours(r, r.points[j].fixed_time, r.points[i].fixed_time));
        for (int k = j; k < i; ++k) r.points[k].speed = v;
        j = i;
    }
}

// ETAs: from each fixed time on through the leg speeds.
void compute_etas(const Run &r) {
    clear_etas_before_first_fixed_time(r);
    int first = first_fixed_time(r);
    if (first < 0) return;
    float base = 0, acc = 0;
    for (int i = first; i <= r.header.wp_count; ++i) {
        Waypoint &to = r.points[i], &from = r.points[std::max(i - 1, 0)];
        if (has_fixed_time(r, i)) {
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
            assign_hours_to_ddhhmm(to.eta, base + acc, r.in.month_hours);
        }
    }
}

// A tenths text (blanks, digits and a point) reads as 0 by the number reading
// rule exactly when none of its digits is above 0.
bool reads_as_zero(const std::string &tenths) {
    return std::none_of(tenths.begin(), tenths.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// Speed texts: the SPD column text and AMVER tenths of every leg.
void speed_texts(const Run &r) {
    int n = r.header.wp_count;
    for (int i = 0; i < n; ++i) {
        Waypoint &w = r.points[i];
        if (w.speed == 0) {
            w.speed_text = "N/A";
            w.speed_tenths = "000";
            continue;
        }
        assign_tenths_text(w.speed_text, w.speed, 2, ' ');
        if (reads_as_zero(w.speed_text)) w.speed_text.clear();
        assign_three_digits(w.speed_tenths, std::floor(w.speed * 10 + 0.5f));
    }
    r.points[n].speed_text = "";
}

// Speed required: from the latest report (or the departure) to the arrival
// ETA, and the RPM of the planned slow-down legs.
void speed_required(const Run &r) {
    int n = r.header.wp_count, p = r.header.pr_index;
    float speed = per_hour(r.points[n].total_dist - r.points[p].total_dist,
                           elapsed_hours(r, r.points[p].eta, r.points[n].eta));
    r.header.req_speed_tenths = format_three_digits(std::floor(speed * 10 + 0.5f));
    const LegInputs &in = r.in;
    if (in.slowdown_first == 0 || in.knots_per_rpm == 0) return;
    for (int k = in.first_rpm_leg; k < n; ++k) {
        if (r.points[k].speed_text.empty()) continue;
        float rpm = std::floor((r.points[k].speed - in.slip_offset) / in.knots_per_rpm + 0.5f);
        r.points[k].speed_text += "/" + number_text(rpm).substr(1, 5);
    }
}

// Report figures: those of the position report slip.
void position_report_figures(const Run &r) {
    VoyageHeader &header = r.header;
    const float month_hours = r.in.month_hours;
    int n = header.wp_count, p = header.pr_index, q = header.prev_pr_index;
    float t_p = ddhhmm_to_hours(r.points[p].eta), t_q = ddhhmm_to_hours(r.points[q].eta);
    if (t_p < t_q) t_p += month_hours;
    header.pr_steaming_time = t_p - t_q;
    header.pr_total_steaming_time = elapsed_hours(r, r.points[0].eta, r.points[p].eta);
    float d = r.points[p].total_dist - r.points[q].total_dist;
    header.pr_distance = round_tenths(d);
    header.pr_avg_speed = per_hour(d, header.pr_steaming_time);
    header.pr_total_avg_speed =
        round_hundredths(per_hour(r.points[p].total_dist, header.pr_total_steaming_time));
    header.pr_speed_tenths = format_three_digits(std::floor(header.pr_avg_speed * 10 + 0.5f));
    float t_n = ddhhmm_to_hours(r.points[n].eta);
    if (t_n < t_p) t_n += month_hours;
    header.pr_speed_required = per_hour(r.points[n].total_dist - r.points[p].total_dist, t_n - t_p);
}

// Everything after the legs: speeds, ETAs, their texts, the speed required, the
// report figures and the local arrival time.
void compute_times(const Run &r) {
    const int n = r.header.wp_count, p = r.header.pr_index;
    if (!r.in.keep_speeds) speeds_from_fixed_times(r);
    for (int k = 1; k < n; ++k) fill_speed(r, k);
    compute_etas(r);
    speed_texts(r);
    // The speed required and the report figures need both ends of the run in time.
    if (!r.points[n].eta.empty() && !r.points[p].eta.empty()) {
        speed_required(r);
        if (p >= 1) position_report_figures(r);
    }
    compute_local_arrival_time(r.header, r.points, r.in.month_hours);
}

} // namespace

void compute_voyage(VoyageHeader &header, std::span<Waypoint> points, const LegInputs &inputs) {
    const Run run{header, points, inputs};
    if (inputs.first_leg != 0) compute_legs(run, std::max(inputs.first_leg, 1));
    compute_times(run);
}

// Local arrival time: the arrival ETA in the arrival point's local time, "23 1345 LT".
void compute_local_arrival_time(VoyageHeader &header, std::span<const Waypoint> points,
                                float month_hours) {
    const std::string &eta = points[header.wp_count].eta;
    if (eta.empty() || header.arr_zone.empty()) {
        header.arr_local_text = "";
        return;
    }
    double local = static_cast<double>(ddhhmm_to_hours(eta)) - number_value(header.arr_zone);
    std::string t = hours_to_ddhhmm(static_cast<float>(local), month_hours);
    header.arr_local_text = t.substr(0, 2) + " " + t.substr(t.size() - 4) + " LT";
}
