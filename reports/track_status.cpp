#include "reports/track_status.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "reports/rpm_planning.h"
#include "reports/slow_down_timer.h"
#include "sailing/clock.h"
#include "sailing/dr_position.h"
#include "sailing/text_forms.h"
#include "setup/setup_record.h"

#include <algorithm>
#include <string>

OrderBasis order_basis;
SlowDownOrder next_order;
int order_shown = 0;
float order_time = 0;
int announced_wp = 0;
int due_wp = 0;

namespace {

// What the panel shows now; a field is redrawn only when its value changes.
std::string shown_basis_text;
std::string shown_course_text;
std::string shown_speed_text;
float shown_eta_hours = 0;

const platform::StateReset state_reset{[] {
    order_basis = {};
    next_order = {};
    order_shown = 0;
    order_time = 0;
    announced_wp = 0;
    due_wp = 0;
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

// The ship is at or past the arrival by reckoning.
bool arrived(const DrPosition &dr) {
    const int n = voyage.wp_count;
    if (dr.at.cur_lon_text.empty() && dr.at.cur_lat_text == voyage.arr_name) return true;
    return wp[dr.dr_leg].total_dist + dr.dist_run >= wp[n].total_dist;
}

// Hour count of the arrival by reckoning: at present speed to the first slow-down
// waypoint and the slow-down legs at their planned speeds, or at present speed all
// the way. False when no time can be given (no speed).
bool arrival_hours(float &eta) {
    const OrderBasis &b = order_basis;
    if (b.dr_speed <= 0) return false;
    const int n = voyage.wp_count;
    if (slowdown_first == 0) {
        eta = (wp[n].total_dist - wp[b.base_index].total_dist) / b.dr_speed + b.base_hours;
        return true;
    }
    // Slow-down legs behind the DR basis are not run again.
    const int first = std::max(slowdown_first, b.base_index);
    eta = (wp[first].total_dist - wp[b.base_index].total_dist) / b.dr_speed + b.base_hours;
    for (int j = first; j < n; ++j) {
        if (wp[j].speed <= 0) return false;
        eta += wp[j + 1].leg_dist / wp[j].speed;
    }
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
bool show_eta() {
    float eta = 0;
    if (!arrival_hours(eta)) return false;
    if (eta == shown_eta_hours) return slowdown_first != 0;
    shown_eta_hours = eta;
    print_at(20, 45 + static_cast<int>(voyage.arr_name.size()), local_time_text(eta));
    if (slowdown_first != 0) return true;
    print_text(" *");
    print_at(21, 3, "* This ETA makes no allowance for slowing down prior to arrival");
    return false;
}

std::string order_rpm(int no) {
    return no < schedule_last() ? setup.slowdown_rpm[no] : man_rpm_text;
}

void announce_order() {
    order_shown = 1;
    announced_wp = next_order.order_wp;
    print_at(21, 1, blank_line);
    if (next_order.order_no > schedule_last()) {
        print_at(21, 28, ">>> " + man_rpm_text + " RPM manuevering speed");
        return;
    }
    const Waypoint &w = wp[next_order.order_wp];
    print_at(21, 10,
             ">>> Decrease to " + order_rpm(next_order.order_no) + " RPM in " + w.lat_text + " " +
                 w.lon_text + "  @ " + local_time_text(order_time));
}

// The announced order falling due: its label blinking, the alarm.
void order_due() {
    print_at(21, 1, blank_line);
    locate(21, 25);
    set_foreground(colours::blinking_yellow);
    print_text("<<< " + wp[announced_wp].label + " >>>");
    // The alarm's row 24 lies below the panel, on the menu's colours.
    set_colours(colours::normal);
    sound_alarm();
    set_colours(14, colours::panel.bg);
    // The order after it, also when the basis no longer puts this one behind.
    due_wp = announced_wp;
    next_slow_down_order();
    order_time = next_order.order_hours;
}

// The announced order lies behind the ship: its time has come, or the search now
// finds a later order first (the DR basis moved, to a new fix or to the planned
// time of the first slow-down waypoint).
bool announced_order_due() {
    if (next_order.status_now_hours >= order_time) return true;
    if (announced_wp == 0 || announced_wp <= due_wp) return false;
    return next_order.order_pending == 0 || next_order.order_wp > announced_wp;
}

// No order lay ahead at the last search: the manoeuvring speed stands, until the DR
// basis moves (to the planned time of the first slow-down waypoint, when the
// reckoning from the fix had put every order behind) and an order lies ahead
// again. Orders fallen due are never found again, so none sounds twice.
void show_orders_after_none() {
    next_slow_down_order();
    if (next_order.order_pending == 1)
        order_time = next_order.order_hours;
    else if (order_shown == 1)
        return;
    announce_order();
}

// The DR basis moved to the planned time of the first slow-down waypoint: the ship
// reaches that waypoint at the basis time itself, which no search puts ahead of the
// present, so its order falls due now unless it has already.
bool handed_over_at_first_order(int previous_base) {
    return previous_base != slowdown_first && order_basis.base_index == slowdown_first &&
           due_wp < slowdown_first;
}

void show_orders(int previous_base) {
    if (slowdown_first == 0) return;
    if (handed_over_at_first_order(previous_base)) {
        announced_wp = slowdown_first;
        order_due();
        return announce_order();
    }
    if (next_order.order_pending != 1) return show_orders_after_none();
    next_slow_down_order();
    if (announced_order_due()) {
        order_due();
    } else if (order_shown == 1 && next_order.order_wp == announced_wp &&
               next_order.order_hours == order_time) {
        return;
    } else {
        order_time = next_order.order_hours; // the order, or its time, changed
    }
    announce_order();
}

// The search's end: no order ahead, the manoeuvring speed stands.
void no_order_ahead() {
    next_order.order_pending = 0;
    next_order.order_no = schedule_last() + 1;
}

} // namespace

void draw_track_status() {
    shown_basis_text.clear();
    shown_course_text.clear();
    shown_speed_text.clear();
    shown_eta_hours = 0;
    order_shown = 0;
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
    const int previous_base = order_basis.base_index;
    if (!dr.dr_basis_text.empty()) order_basis = {dr.base_index, dr.base_hours, dr.dr_speed};
    show_position(dr);
    print_at(20, 23, std::string(17, ' '));
    if (dr.dr_basis_text.empty() || arrived(dr)) return;
    show_distance_ahead(dr);
    if (show_eta()) show_orders(previous_base);
}

void next_slow_down_order() {
    const OrderBasis &b = order_basis;
    SlowDownOrder &o = next_order;
    o.status_now_hours = ddhhmm_to_hours(now_ddhhmm());
    if (o.status_now_hours < b.base_hours) o.status_now_hours += voyage_month().month_hours;
    if (b.dr_speed <= 0) return no_order_ahead();
    int w = slowdown_first, count = 0;
    float previous_speed = 0;
    float t =
        (wp[slowdown_first].total_dist - wp[b.base_index].total_dist) / b.dr_speed + b.base_hours;
    for (;;) {
        const float speed = wp[w].speed;
        if (speed != previous_speed) {
            if (t > o.status_now_hours && w > due_wp) {
                o = {1, w, count, t, speed, o.status_now_hours};
                return;
            }
            if (++count > schedule_last()) return no_order_ahead();
        }
        previous_speed = speed;
        if (w >= voyage.wp_count - 1 || speed <= 0) return no_order_ahead();
        // The slow-down leg from w runs at its planned speed.
        t += wp[w + 1].leg_dist / speed;
        ++w;
    }
}

void start_order_tracking_now() {
    due_wp = 0;
    announced_wp = 0;
    DrPosition dr = dr_on_track(now_ddhhmm());
    order_basis = {dr.base_index, dr.base_hours, dr.dr_speed};
    next_slow_down_order();
    order_time = next_order.order_hours;
    order_shown = 0;
}

void track_after_planning() {
    due_wp = 0;
    announced_wp = 0;
    next_slow_down_order();
    order_time = next_order.order_hours;
    order_shown = 0;
}
