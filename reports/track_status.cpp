#include "reports/track_status.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "reports/rpm_planning.h"
#include "reports/slow_down_timer.h"
#include "sailing/clock.h"
#include "sailing/dr_position.h"
#include "sailing/text_forms.h"
#include "screens/gps_position.h"
#include "setup/setup_record.h"

#include <cmath>
#include <string>
#include <vector>

TrackOrders &track_orders() {
    static TrackOrders orders;
    return orders;
}

namespace {

// What the panel shows now; a field is redrawn only when its value changes.
// File-local: only the panel's drawing in this file reads and writes them.
std::string shown_basis_text;
std::string shown_course_text;
std::string shown_speed_text;
float shown_eta_hours = 0;

const platform::StateReset state_reset{[] {
    track_orders() = {};
    shown_basis_text.clear();
    shown_course_text.clear();
    shown_speed_text.clear();
    shown_eta_hours = 0;
}};

// The schedule index of the manoeuvring order: the plan used the schedule only
// for a diesel ship.
int schedule_last() {
    return setup.diesel_ship != 0 ? setup.slowdown_last : 0;
}

float zone_hours() {
    return static_cast<float>(number_value(voyage.arr_zone));
}

// Local time of an hour count at the arrival: "DD HH:MM LT".
std::string local_time_text(float hours) {
    return day_clock(hours_to_ddhhmm(hours - zone_hours(), voyage_month().month_hours)) + " LT";
}

// Hour count of a voyage time: one before the departure's day and hour lies in the
// next month.
float voyage_hours(const std::string &ddhhmm) {
    float h = ddhhmm_to_hours(ddhhmm);
    if (h < ddhhmm_to_hours(wp[0].eta)) h += voyage_month().month_hours;
    return h;
}

// Whole minutes of an hour count: orders fall due at the minute they name.
long minute_of(float hours) {
    return std::lround(static_cast<double>(hours) * 60);
}

// The ship is at or past the arrival by reckoning.
bool arrived(const DrPosition &dr) {
    const int n = voyage.wp_count;
    if (dr.at.cur_lon_text.empty() && dr.at.cur_lat_text == voyage.arr_name) return true;
    return wp[dr.dr_leg].total_dist + dr.dist_run >= wp[n].total_dist;
}

// Hour count of the arrival by reckoning: with a slow-down plan the list's ETA
// (the reckoning keeps to the plan), otherwise at the DR speed from its basis.
// False when no time can be given.
bool arrival_hours(const DrPosition &dr, float &eta) {
    const Waypoint &arrival = wp[voyage.wp_count];
    if (plan_state().slowdown_first != 0) {
        if (arrival.eta.empty()) return false;
        eta = voyage_hours(arrival.eta);
        return true;
    }
    if (dr.dr_speed <= 0) return false;
    eta = (arrival.total_dist - wp[dr.base_index].total_dist) / dr.dr_speed + dr.base_hours;
    return true;
}

void show_position(const DrPosition &dr) {
    if (!dr.dr_basis_text.empty() && dr.dr_basis_text != shown_basis_text) {
        print_at(18, 26, std::string(53, ' '));
        print_at(18, 26, "BASED ON " + dr.dr_basis_text);
        shown_basis_text = dr.dr_basis_text;
    }
    print_at(19, 16, std::string(24, ' '));
    print_at(19, 16, dr.at.cur_lat_text + "  " + dr.at.cur_lon_text);
    const std::string &course = dr.at.cur_course_text;
    if (course != shown_course_text) {
        shown_course_text = course;
        print_at(19, 46, std::string(14, ' '));
        print_at(19, 46, course + (course == "VAR" || course.empty() ? "" : " True"));
    }
    if (dr.dr_speed_text != shown_speed_text) {
        shown_speed_text = dr.dr_speed_text;
        print_at(19, 67, std::string(12, ' '));
        print_at(19, 67, dr.dr_speed_text + " kts");
    }
}

void show_distance_ahead(const DrPosition &dr) {
    float left = round_tenths(wp[dr.dr_leg + 1].leg_dist - dr.dist_run);
    print_at(20, 23, "(" + dr.dr_next_wp_text + ")" + number_text(left) + " mi");
}

// The ETA when it changed; false when nothing more is to be shown (no ETA, or no
// slow-down plan and so no orders).
bool show_eta(const DrPosition &dr) {
    float eta = 0;
    if (!arrival_hours(dr, eta)) return false;
    if (eta == shown_eta_hours) return plan_state().slowdown_first != 0;
    shown_eta_hours = eta;
    print_at(20, 45 + static_cast<int>(voyage.arr_name.size()), local_time_text(eta));
    if (plan_state().slowdown_first != 0) return true;
    print_text(" *");
    print_at(21, 3, "* This ETA makes no allowance for slowing down prior to arrival");
    return false;
}

// The schedule index of the order at slow-down waypoint w: the step whose speed
// its leg has, else the manoeuvring order. Points merged by the planning leave
// out the steps between them, so counting the speed changes could name another.
int order_number(int w) {
    for (int t = 0; t < schedule_last(); ++t)
        if (speed_at_rpm(number_value(setup.slowdown_rpm[t])) == wp[w].speed) return t;
    return schedule_last();
}

std::string order_rpm(int no) {
    return no < schedule_last() ? setup.slowdown_rpm[no] : planning_state().man_rpm_text;
}

// The engine orders of the plan: the slow-down waypoints where the speed changes,
// after the last order fallen due, at their ETAs in the list.
std::vector<int> orders_after_due() {
    std::vector<int> orders;
    float previous_speed = 0;
    for (int w = plan_state().slowdown_first; w < voyage.wp_count; ++w) {
        if (wp[w].speed != previous_speed && w > track_orders().due_wp && !wp[w].eta.empty())
            orders.push_back(w);
        previous_speed = wp[w].speed;
    }
    return orders;
}

bool falls_due(int w, float now_hours) {
    return minute_of(voyage_hours(wp[w].eta)) <= minute_of(now_hours);
}

// The latest order that has fallen due and has not been given; 0 when none.
int latest_due_order(float now_hours) {
    int latest = 0;
    for (int w : orders_after_due())
        if (falls_due(w, now_hours)) latest = w;
    return latest;
}

void announce_order() {
    track_orders().order_shown = 1;
    track_orders().announced_wp = track_orders().next_order.order_wp;
    print_at(21, 1, blank_line);
    if (track_orders().next_order.order_pending == 0) {
        print_at(21, 28, ">>> " + planning_state().man_rpm_text + " RPM manuevering speed");
        return;
    }
    const Waypoint &w = wp[track_orders().next_order.order_wp];
    print_at(21, 10,
             ">>> Decrease to " + order_rpm(track_orders().next_order.order_no) + " RPM in " +
                 w.lat_text + " " + w.lon_text + "  @ " +
                 local_time_text(track_orders().order_time));
}

// The order of waypoint w falling due: its label blinking, the alarm. Orders
// before it that were never given are passed over with it.
void order_due(int w) {
    track_orders().due_wp = w;
    print_at(21, 1, blank_line);
    locate(21, 25);
    set_foreground(colours::blinking_yellow);
    print_text("<<< " + wp[w].label + " >>>");
    // The alarm's row 24 lies below the panel, on the menu's colours.
    set_colours(colours::normal);
    sound_alarm();
    set_colours(14, colours::panel.bg);
}

// The latest order fallen due, once, then the next order ahead (or the
// manoeuvring speed standing), announced when it changed.
void show_orders() {
    if (plan_state().slowdown_first == 0) return;
    const int due = latest_due_order(voyage_hours(now_ddhhmm()));
    if (due != 0) order_due(due);
    next_slow_down_order();
    if (due == 0 && track_orders().order_shown == 1 &&
        track_orders().next_order.order_wp == track_orders().announced_wp)
        return;
    track_orders().order_time = track_orders().next_order.order_hours;
    announce_order();
}

// The GPS fix beside the DR on the panel's last row, while a fresh one is there.
void show_gps_fix(const DrPosition &dr) {
    print_at(22, 3, std::string(77, ' '));
    if (auto fix = fresh_gps_fix()) print_at(22, 3, gps_line(*fix, dr));
}

} // namespace

void draw_track_status() {
    shown_basis_text.clear();
    shown_course_text.clear();
    shown_speed_text.clear();
    shown_eta_hours = 0;
    track_orders().order_shown = 0;
    print_at(18, 3, "Time: ");
    print_at(19, 3, "DR position:");
    print_at(19, 40, "Crse:");
    print_at(19, 60, "Speed:");
    print_at(20, 3, "Dist. to next wayp:");
    print_at(20, 40, "ETA " + voyage.arr_name);
    refresh_track_status();
}

void refresh_track_status() {
    const std::string now = now_ddhhmm();
    print_at(18, 9, day_clock(now) + " GMT     ");
    DrPosition dr = dr_on_track(now);
    show_position(dr);
    show_gps_fix(dr);
    print_at(20, 23, std::string(17, ' '));
    if (dr.dr_basis_text.empty() || arrived(dr)) return;
    show_distance_ahead(dr);
    if (show_eta(dr)) show_orders();
}

void next_slow_down_order() {
    SlowDownOrder &o = track_orders().next_order;
    o.status_now_hours = voyage_hours(now_ddhhmm());
    for (int w : orders_after_due()) {
        if (falls_due(w, o.status_now_hours)) continue;
        o = {1, w, order_number(w), voyage_hours(wp[w].eta), wp[w].speed, o.status_now_hours};
        return;
    }
    o = {0, 0, schedule_last() + 1, 0, 0, o.status_now_hours};
}

void start_order_tracking_now() {
    // Orders fallen due before tracking began are not given now.
    track_orders().due_wp = 0;
    track_orders().due_wp = latest_due_order(voyage_hours(now_ddhhmm()));
    track_orders().announced_wp = 0;
    next_slow_down_order();
    track_orders().order_time = track_orders().next_order.order_hours;
    track_orders().order_shown = 0;
}

void track_after_planning() {
    track_orders().due_wp = 0;
    track_orders().announced_wp = 0;
    next_slow_down_order();
    track_orders().order_time = track_orders().next_order.order_hours;
    track_orders().order_shown = 0;
}
