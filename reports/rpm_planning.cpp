#include "reports/rpm_planning.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "reports/leg_point.h"
#include "reports/track_status.h"
#include "sailing/clock.h"
#include "sailing/dr_position.h"
#include "sailing/text_forms.h"
#include "screens/clock_screen.h"
#include "screens/load_save.h"
#include "screens/voyage_compute.h"
#include "screens/voyage_times.h"
#include "screens/waypoint_entry.h"
#include "setup/setup_record.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

std::string man_rpm_text;

namespace {
const platform::StateReset state_reset{[] { man_rpm_text.clear(); }};
} // namespace

namespace {

// The planning values of one run.
float start_hours = 0; // the present time as an hour count
float man_rpm = 0;
float man_speed = 0;
float man_dist = 0; // miles before the arrival point at which manoeuvring speed is reached
std::array<double, 8> step_dist{}; // miles of each schedule step used; then man_dist
int steps_used = 0;
double slow_hours = 0, slow_dist = 0;
std::string req_time; // the required arrival time, DDHHMM
// The later fix, its time and the speed made good between the two fixes.
int base_index = 0;
float base_hours = 0;
float dr_speed = 0;
int present_wp = 0;     // the waypoint last passed (k)
int rate_leg = 0;       // the leg whose track decides whether the speed can be used
float present_dist = 0; // the present position as a distance from the departure

enum class Outcome { done, left, again };

const Waypoint &arrival() {
    return wp[voyage.wp_count];
}

// A refusal that ends the planning: the message from column 4 after an empty row,
// a beep and a key.
Outcome refuse(const std::string &message) {
    print_line();
    print_at(cursor_row(), 4, message);
    print_line();
    beep();
    strike_any_key();
    return Outcome::left;
}

Outcome missing_fixes() {
    return refuse("* Requires 2 fixes/noon positions BEFORE PRESENT TIME to calculate speed!");
}

void draw_box_row(int row, const std::string &inside) {
    print_at(row, 3, "\xb3" + inside);
    print_at(row, 78, "\xb3");
}

// The title box from column 3 to column 78; the cursor ends below it.
void draw_planning_box(const std::string &mode) {
    clear_screen();
    const std::string rule(74, '\xc4');
    print_at(1, 3, "\xda" + rule + "\xbf");
    int row = 2;
    if (mode == "R") {
        draw_box_row(row++,
                     " CALCULATE RPM REQUIRED FROM PRESENT POSITION TO ARRIVE AT REQUIRED TIME. ");
        draw_box_row(row++,
                     " Note:  Do not use in adverse weather conditions unless you expect        ");
        draw_box_row(row, "");
        print_at(row++, 12, "these conditions to continue through end of voyage (see text).");
    } else {
        draw_box_row(row++,
                     "  CALCULATE TIME AND POSITION TO SLOW DOWN TO ARRIVE AT A SPECIFIC TIME   ");
    }
    print_at(row, 3, "\xc0" + rule + "\xd9");
    print_line();
}

// The previous fixed time at or before i (0 at the latest).
int fix_at_or_before(int i) {
    while (i > 0 && wp[i].fixed_time.empty()) --i;
    return i;
}

// The two fixes behind the present leg: base_index, base_hours, dr_speed and
// first_rpm_leg. False when two fixes cannot be found (or give no time between them).
bool find_fixes(int k, bool &same_time) {
    int i = k;
    for (;;) {
        i = fix_at_or_before(i);
        if (i == 0) return false;
        if (i == voyage.pr_index && voyage.prev_pr_index != 0) {
            // The latest report, with an earlier one: its average speed is the speed.
            base_index = voyage.pr_index;
            dr_speed = voyage.pr_avg_speed;
            base_hours = ddhhmm_to_hours(wp[voyage.pr_index].eta);
            first_rpm_leg = voyage.pr_index - 1;
            rate_leg = voyage.pr_index;
            return true;
        }
        if (i != voyage.prev_pr_index && i != voyage.pr_index) break;
        --i; // other position reports are not used as fixes
    }
    base_index = i;
    if (i != k) base_hours = ddhhmm_to_hours(wp[i].fixed_time);
    i = fix_at_or_before(i - 1);
    first_rpm_leg = i;
    rate_leg = i;
    float t1 = ddhhmm_to_hours(wp[i].eta);
    if (t1 > base_hours) base_hours += voyage_month().month_hours;
    float hours = base_hours - t1;
    if (hours <= 0) {
        same_time = true;
        return false;
    }
    dr_speed = (wp[base_index].total_dist - wp[i].total_dist) / hours;
    return true;
}

// The present position from the fixes; false when the ship has arrived by reckoning.
// A position behind waypoint k moves k (and the first RPM leg) back with it.
bool find_present_position() {
    float now = start_hours;
    if (base_hours > now) now += voyage_month().month_hours;
    float beyond =
        (now - base_hours) * dr_speed + wp[base_index].total_dist - wp[present_wp].total_dist;
    if (wp[present_wp].total_dist + beyond > arrival().total_dist) return false;
    while (beyond < 0 && present_wp > 0) {
        beyond += wp[present_wp].leg_dist;
        --present_wp;
    }
    first_rpm_leg = std::min(first_rpm_leg, present_wp);
    present_dist = wp[present_wp].total_dist + std::max(beyond, 0.0f);
    return true;
}

// Reads a number at the cursor until it lies in [low, high]; "" on an empty
// answer. refused runs before it is asked again, with the place of the question.
template <typename Refused>
std::string ask_number(const std::string &prompt, double low, double high, Refused refused) {
    for (;;) {
        const int row = cursor_row(), col = cursor_col();
        std::string answer = input_line(prompt);
        if (answer.empty()) return answer;
        double value = number_value(answer);
        if (value >= low && value <= high) return answer;
        beep();
        refused(row, col);
    }
}

// The present speed, the RPM it is made at, and the slip.
bool ask_present_rpm() {
    print_text("Present speed: " + format_two_decimals(dr_speed) + " kts @");
    const int row = cursor_row();
    locate(row, 30);
    const std::string answer = ask_number("RPM: ", 20, 110, [](int r, int c) {
        print_at(r, c, std::string(50, ' '));
        locate(r, c);
    });
    if (answer.empty()) return false;
    const double rpm = number_value(answer);
    propeller_model().knots_per_rpm =
        static_cast<float>(number_value(setup.pitch_speed) / number_value(setup.pitch_rpm));
    float zero_slip = static_cast<float>(propeller_model().knots_per_rpm * rpm);
    propeller_model().slip_offset = dr_speed - zero_slip;
    float slip = (zero_slip - dr_speed) / zero_slip * 100;
    print_at(row, 44, "Slip = " + format_two_decimals(slip) + " %");
    locate(row + 1, 1);
    print_line();
    return true;
}

float speed_at_rpm(double rpm) {
    return static_cast<float>(rpm * propeller_model().knots_per_rpm +
                              propeller_model().slip_offset);
}

// The manoeuvring RPM, 20 to 60, giving headway at the present slip.
bool ask_manoeuvring_rpm() {
    for (;;) {
        const int row = cursor_row();
        const std::string answer = ask_number("Manuevering RPM: ", 20, 60, [](int r, int) {
            print_at(r, 1, std::string(80, ' '));
            locate(r, 1);
        });
        if (answer.empty()) return false;
        man_rpm_text = answer;
        man_rpm = static_cast<float>(number_value(answer));
        man_speed = speed_at_rpm(man_rpm);
        if (man_speed > 0) return true;
        beep();
        print_at(24, 10, "* No headway at " + bare_number_text(man_rpm) + " RPM with this slip.");
        print_at(row, 1, std::string(80, ' '));
        locate(row, 1);
    }
}

// The pilot station distance into man_dist: at least 3 miles for a diesel ship,
// else 4. A refusal writes the minimum on the question's first row and asks again
// below it, so that the question stays in place.
bool ask_pilot_distance() {
    const double least = setup.diesel_ship == 1 ? 3 : 4;
    print_line();
    const int row = cursor_row();
    const std::string answer =
        ask_number("Distance from pilot station when going to manuevering speed: ", least, 1e9,
                   [least, row](int, int) {
                       print_at(row, 1, std::string(160, ' '));
                       locate(row, 1);
                       print_line("* Min. distance allowed for slowing down to dead slow = " +
                                  bare_number_text(least) + " miles");
                   });
    if (answer.empty()) return false;
    man_dist = static_cast<float>(number_value(answer));
    return true;
}

// The arrival time entry for the arrival point; false when it was abandoned.
bool enter_required_time() {
    print_line();
    enter_waypoint_time(voyage.wp_count);
    if (entry_status == "A") return false;
    req_time = current_entry.entry_time;
    return true;
}

// The required arrival and, where the officer chooses it, the pilot station
// distance; man_dist is 0 when the slow-down point is to be found.
bool ask_required_arrival(const std::string &mode) {
    req_time = arrival().fixed_time;
    man_dist = 0;
    bool choose_distance = mode == "R";
    if (req_time.empty()) {
        if (!enter_required_time()) return false;
    } else if (mode == "O") {
        print_line();
        print_text("Arrive at " + req_time + " GMT..." + voyage.arr_local_text + "? (Y/N) ");
        wait_yes_no();
        print_line(key_text);
        if (key_text == "Y") {
            req_time = arrival().eta;
            choose_distance = true;
        } else if (!enter_required_time()) {
            return false;
        }
    }
    return !choose_distance || ask_pilot_distance();
}

// Distance and time of the schedule steps (none for a ship that is not diesel),
// at their speeds by the propeller model.
void sum_schedule() {
    clear_screen();
    slow_hours = 0;
    slow_dist = 0;
    steps_used = 0;
    for (int j = 0; j < 6 && setup.diesel_ship != 0 && !setup.slowdown_rpm[j].empty(); ++j) {
        double hours = number_value(setup.slowdown_minutes[j]) / 60;
        double distance = (number_value(setup.slowdown_rpm[j]) * propeller_model().knots_per_rpm +
                           propeller_model().slip_offset) *
                          hours;
        slow_hours += hours;
        slow_dist += distance;
        step_dist[j] = distance;
        steps_used = j + 1;
    }
}

enum class Slowing { found, too_fast, choose_distance };

// Mode O: where manoeuvring speed must be reached so that the ship, keeping its
// present speed until the schedule starts, arrives at req_time.
Slowing where_to_slow_down() {
    const double remaining = arrival().total_dist - wp[base_index].total_dist;
    float h = ddhhmm_to_hours(req_time);
    float req_hours = h;
    if (h < base_hours) h += voyage_month().month_hours;
    const double available = h - base_hours;
    const double divisor = dr_speed - man_speed;
    if (divisor == 0) {
        beep();
        print_line();
        print_line("* Present speed equals manuevering speed - no slow-down point.");
        print_line();
        return Slowing::too_fast;
    }
    const double full_speed_hours =
        (remaining - (available - slow_hours) * man_speed - slow_dist) / divisor;
    if (full_speed_hours < 0) {
        beep();
        print_line();
        print_line("* Manuevering speed too fast - arriving early.");
        print_line();
        return Slowing::too_fast;
    }
    man_dist = static_cast<float>(remaining - dr_speed * full_speed_hours - slow_dist);
    if (man_dist >= 3) return Slowing::found;
    beep();
    print_text("SPEED UP to make ETA! ");
    if (start_hours > req_hours) req_hours += voyage_month().month_hours;
    if (req_hours - start_hours > 4) {
        print_line();
        return Slowing::choose_distance;
    }
    man_dist = 3;
    return Slowing::found;
}

// The rest of the dialogue: manoeuvring RPM, required arrival, pilot station
// distance or the point found, and the schedule's sums; asked again from the
// manoeuvring RPM while that is too fast.
bool settle_slow_down(const std::string &mode) {
    for (;;) {
        if (!ask_manoeuvring_rpm() || !ask_required_arrival(mode)) return false;
        sum_schedule();
        if (man_dist != 0) return true;
        Slowing s = where_to_slow_down();
        if (s == Slowing::found) return true;
        if (s == Slowing::choose_distance) {
            if (!ask_pilot_distance()) return false;
            sum_schedule();
            return true;
        }
    }
}

// One slow-down point: its distance from the departure, speed, label, and its
// position on the leg that holds it.
struct SlowPoint {
    double at;
    float speed;
    std::string label;
    Waypoint place;
};

// The points from the arrival backwards: the manoeuvring point, then the start of
// each schedule step.
std::vector<SlowPoint> slow_points() {
    std::vector<SlowPoint> points;
    double p = arrival().total_dist - man_dist;
    points.push_back(
        {p, man_speed, "DECREASE TO " + man_rpm_text + " RPM - MANUEVERING SPEED", {}});
    for (int j = steps_used - 1; j >= 0; --j) {
        p -= step_dist[j];
        points.push_back({p,
                          speed_at_rpm(number_value(setup.slowdown_rpm[j])),
                          "DECREASE TO " + setup.slowdown_rpm[j] + " RPM",
                          {}});
    }
    return points;
}

// The waypoint whose leg holds a point at distance p: the last one at or before it.
int leg_holding(double p) {
    int i = voyage.wp_count;
    while (i > 0 && wp[i].total_dist > p) --i;
    return i == voyage.wp_count ? i - 1 : i;
}

// Why the points cannot be written into the voyage ("" when they can); places
// the points on their legs.
std::string plan_refusal(std::vector<SlowPoint> &points) {
    if (voyage.wp_count + static_cast<int>(points.size()) > max_waypoint_index)
        return "* " + bare_number_text(static_cast<double>(points.size())) +
               " slow-down positions do not fit: at most 61 waypoints.";
    if (points.back().at <= present_dist)
        return "* Too late: the slow-down must begin before the present position.";
    for (SlowPoint &point : points) {
        if (point.speed <= 0) // the label reads "DECREASE TO nn RPM..."
            return "* No headway at " + point.label.substr(12, point.label.find(" RPM") - 8) +
                   " with this slip.";
        const int k = leg_holding(point.at);
        if (!leg_takes_points(k) ||
            !place_on_leg(k, static_cast<float>(point.at - wp[k].total_dist), point.place))
            return "* A slow-down position falls on a coastal leg: no position can be given.";
    }
    return "";
}

bool same_place(const Waypoint &a, const Waypoint &b) {
    return a.lat_text == b.lat_text && a.lon_text == b.lon_text;
}

// Inserts the points from the arrival backwards; waypoints passed after a point
// run at its speed. Each point lies on the leg from slowdown_first - 1 of the
// voyage before the insertion, where plan_refusal placed it. A point whose
// position is that of a waypoint ahead of the fix (on either side of it) is that
// waypoint: it takes the point's label and speed, so that no leg of no length (and
// no speed) lies among the slow-down legs.
void insert_points(const std::vector<SlowPoint> &points) {
    slowdown_first = voyage.wp_count;
    wp[voyage.wp_count].fixed_time = "";
    int count = 0;
    for (const SlowPoint &point : points) {
        bool passed = false; // an original waypoint now lies at slowdown_first
        while (wp[slowdown_first - 1].total_dist > point.at) {
            --slowdown_first;
            wp[slowdown_first].speed = point.speed;
            wp[slowdown_first].fixed_time = "";
            passed = true;
        }
        const int k = slowdown_first - 1;
        if (k > base_index && same_place(wp[k], point.place)) {
            slowdown_first = k;
            wp[k].speed = point.speed;
            wp[k].fixed_time = "";
        } else if (!passed || !same_place(wp[slowdown_first], point.place)) {
            insert_shift(slowdown_first);
            Waypoint &w = wp[slowdown_first];
            copy_position(w, point.place);
            w.speed = point.speed;
            w.track_type = wp[k].track_type;
            w.fixed_time = "";
        }
        wp[slowdown_first].label = point.label;
        print_at(2, 1, bare_number_text(++count) + " slow-down positions");
    }
}

// The required arrival leaves the first slow-down point to be passed at or before
// the present time. Hour counts in the month of the DR basis.
bool begins_in_the_past() {
    if (req_time.empty()) return false;
    float required = ddhhmm_to_hours(req_time);
    if (required < base_hours) required += voyage_month().month_hours;
    float now = start_hours;
    if (base_hours > now) now += voyage_month().month_hours;
    return required - slow_hours <= now;
}

// The plan written into the voyage: points, times, recomputation.
Outcome write_plan() {
    step_dist[steps_used] = man_dist;
    slow_hours += man_dist / man_speed;
    std::vector<SlowPoint> points = slow_points();
    std::string refusal = plan_refusal(points);
    if (refusal.empty() && begins_in_the_past())
        refusal = "* Too late: the slow-down must begin before the present time.";
    if (!refusal.empty()) return refuse(refusal);
    insert_points(points);
    for (int i = base_index + 1; i <= voyage.wp_count; ++i) wp[i].fixed_time = "";
    if (!req_time.empty())
        wp[slowdown_first].fixed_time = hours_to_ddhhmm(
            static_cast<float>(ddhhmm_to_hours(req_time) - slow_hours), voyage_month().month_hours);
    compute_voyage_from(slowdown_first);
    order_basis = {base_index, base_hours, dr_speed};
    if (auto_track == 1) track_after_planning();
    return Outcome::done;
}

// "Set date-time or Exit ?" after the already-arrived report.
Outcome already_arrived() {
    beep();
    print_text("* Date/time indicates ship has already arrived...");
    print_text("Set date-time or Exit ?");
    do wait_key();
    while (key_text != "S" && key_text != "E");
    if (key_text == "E") return Outcome::left;
    set_date_time();
    return Outcome::again;
}

// One planning pass on a voyage without slow-down points.
Outcome plan_once(const std::string &mode) {
    if (number_value(setup.pitch_rpm) <= 0 || number_value(setup.pitch_speed) <= 0)
        return refuse("* Propeller pitch RPM and speed are needed (set-up).");
    start_hours = now_hours;
    CurrentLeg leg = find_current_leg_at(start_hours);
    present_wp = leg.index - 1;
    base_hours = leg.prev;
    if (present_wp <= 0) return missing_fixes();
    bool same_time = false;
    if (!find_fixes(present_wp, same_time))
        return same_time ? refuse("* The two fixes have the same time: no speed can be found.")
                         : missing_fixes();
    if (!find_present_position()) return already_arrived();
    if (wp[rate_leg].track_type == TrackType::coastal) {
        beep();
        return Outcome::left;
    }
    if (!ask_present_rpm() || !settle_slow_down(mode)) return Outcome::left;
    return write_plan();
}

} // namespace

bool plan_slow_down(std::string mode) {
    for (;;) {
        if (check_voyage_clock() == "E") return false;
        draw_planning_box(mode);
        if (slowdown_first != 0) {
            reload_working_file();
            if (key_text == "A") return false;
            menu_mode = mode; // the reload reset it; the insertions below need it
            continue;
        }
        Outcome outcome = plan_once(mode);
        if (outcome != Outcome::again) return outcome == Outcome::done;
    }
}
