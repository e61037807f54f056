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
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

PlanningState &planning_state() {
    static PlanningState state;
    return state;
}

namespace {
const platform::StateReset state_reset{[] { planning_state() = {}; }};
} // namespace

namespace {

// The planning values of one run, a local value of plan_once handed to its steps.
struct PlanningRun {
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
};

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
bool find_fixes(PlanningRun &run, int k, bool &same_time) {
    int i = k;
    for (;;) {
        i = fix_at_or_before(i);
        if (i == 0) return false;
        if (i == voyage.pr_index && voyage.prev_pr_index != 0) {
            // The latest report, with an earlier one: its average speed is the speed.
            run.base_index = voyage.pr_index;
            run.dr_speed = voyage.pr_avg_speed;
            run.base_hours = ddhhmm_to_hours(wp[voyage.pr_index].eta);
            plan_state().first_rpm_leg = voyage.pr_index - 1;
            run.rate_leg = voyage.pr_index;
            return true;
        }
        if (i != voyage.prev_pr_index && i != voyage.pr_index) break;
        --i; // other position reports are not used as fixes
    }
    run.base_index = i;
    if (i != k) run.base_hours = ddhhmm_to_hours(wp[i].fixed_time);
    i = fix_at_or_before(i - 1);
    plan_state().first_rpm_leg = i;
    run.rate_leg = i;
    float t1 = ddhhmm_to_hours(wp[i].eta);
    if (t1 > run.base_hours) run.base_hours += voyage_month().month_hours;
    float hours = run.base_hours - t1;
    if (hours <= 0) {
        same_time = true;
        return false;
    }
    run.dr_speed = (wp[run.base_index].total_dist - wp[i].total_dist) / hours;
    return true;
}

// The present position from the fixes; false when the ship has arrived by reckoning.
// A position behind waypoint k moves k (and the first RPM leg) back with it.
bool find_present_position(PlanningRun &run) {
    float now = run.start_hours;
    if (run.base_hours > now) now += voyage_month().month_hours;
    float beyond = (now - run.base_hours) * run.dr_speed + wp[run.base_index].total_dist -
                   wp[run.present_wp].total_dist;
    if (wp[run.present_wp].total_dist + beyond > arrival().total_dist) return false;
    while (beyond < 0 && run.present_wp > 0) {
        beyond += wp[run.present_wp].leg_dist;
        --run.present_wp;
    }
    plan_state().first_rpm_leg = std::min(plan_state().first_rpm_leg, run.present_wp);
    run.present_dist = wp[run.present_wp].total_dist + std::max(beyond, 0.0f);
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
bool ask_present_rpm(const PlanningRun &run) {
    print_text("Present speed: " + format_two_decimals(run.dr_speed) + " kts @");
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
    propeller_model().slip_offset = run.dr_speed - zero_slip;
    float slip = (zero_slip - run.dr_speed) / zero_slip * 100;
    print_at(row, 44, "Slip = " + format_two_decimals(slip) + " %");
    locate(row + 1, 1);
    print_line();
    return true;
}

// The manoeuvring RPM, 20 to 60, giving headway at the present slip.
bool ask_manoeuvring_rpm(PlanningRun &run) {
    for (;;) {
        const int row = cursor_row();
        const std::string answer = ask_number("Manuevering RPM: ", 20, 60, [](int r, int) {
            print_at(r, 1, std::string(80, ' '));
            locate(r, 1);
        });
        if (answer.empty()) return false;
        planning_state().man_rpm_text = answer;
        run.man_rpm = static_cast<float>(number_value(answer));
        run.man_speed = speed_at_rpm(run.man_rpm);
        if (run.man_speed > 0) return true;
        beep();
        print_at(24, 10,
                 "* No headway at " + bare_number_text(run.man_rpm) + " RPM with this slip.");
        print_at(row, 1, std::string(80, ' '));
        locate(row, 1);
    }
}

// The pilot station distance into man_dist: at least 3 miles for a diesel ship,
// else 4. A refusal writes the minimum on the question's first row and asks again
// below it, so that the question stays in place.
bool ask_pilot_distance(PlanningRun &run) {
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
    run.man_dist = static_cast<float>(number_value(answer));
    return true;
}

// The arrival time entry for the arrival point; false when it was abandoned.
bool enter_required_time(PlanningRun &run) {
    print_line();
    enter_waypoint_time(voyage.wp_count);
    if (entry().entry_status == "A") return false;
    run.req_time = entry().current_entry.entry_time;
    return true;
}

// The required arrival and, where the officer chooses it, the pilot station
// distance; man_dist is 0 when the slow-down point is to be found.
bool ask_required_arrival(PlanningRun &run, const std::string &mode) {
    run.req_time = arrival().fixed_time;
    run.man_dist = 0;
    bool choose_distance = mode == "R";
    if (run.req_time.empty()) {
        if (!enter_required_time(run)) return false;
    } else if (mode == "O") {
        print_line();
        print_text("Arrive at " + run.req_time + " GMT..." + voyage.arr_local_text + "? (Y/N) ");
        wait_yes_no();
        print_line(console_state().key_text);
        if (console_state().key_text == "Y") {
            run.req_time = arrival().eta;
            choose_distance = true;
        } else if (!enter_required_time(run)) {
            return false;
        }
    }
    return !choose_distance || ask_pilot_distance(run);
}

// Distance and time of the schedule steps (none for a ship that is not diesel),
// at their speeds by the propeller model.
void sum_schedule(PlanningRun &run) {
    clear_screen();
    run.slow_hours = 0;
    run.slow_dist = 0;
    run.steps_used = 0;
    for (int j = 0; j < 6 && setup.diesel_ship != 0 && !setup.slowdown_rpm[j].empty(); ++j) {
        double hours = number_value(setup.slowdown_minutes[j]) / 60;
        double distance = (number_value(setup.slowdown_rpm[j]) * propeller_model().knots_per_rpm +
                           propeller_model().slip_offset) *
                          hours;
        run.slow_hours += hours;
        run.slow_dist += distance;
        run.step_dist[j] = distance;
        run.steps_used = j + 1;
    }
}

enum class Slowing { found, too_fast, choose_distance };

// Mode O: where manoeuvring speed must be reached so that the ship, keeping its
// present speed until the schedule starts, arrives at req_time.
Slowing where_to_slow_down(PlanningRun &run) {
    const double remaining = arrival().total_dist - wp[run.base_index].total_dist;
    float h = ddhhmm_to_hours(run.req_time);
    float req_hours = h;
    if (h < run.base_hours) h += voyage_month().month_hours;
    const double available = h - run.base_hours;
    const double divisor = run.dr_speed - run.man_speed;
    if (divisor == 0) {
        beep();
        print_line();
        print_line("* Present speed equals manuevering speed - no slow-down point.");
        print_line();
        return Slowing::too_fast;
    }
    const double full_speed_hours =
        (remaining - (available - run.slow_hours) * run.man_speed - run.slow_dist) / divisor;
    if (full_speed_hours < 0) {
        beep();
        print_line();
        print_line("* Manuevering speed too fast - arriving early.");
        print_line();
        return Slowing::too_fast;
    }
    run.man_dist = static_cast<float>(remaining - run.dr_speed * full_speed_hours - run.slow_dist);
    if (run.man_dist >= 3) return Slowing::found;
    beep();
    print_text("SPEED UP to make ETA! ");
    if (run.start_hours > req_hours) req_hours += voyage_month().month_hours;
    if (req_hours - run.start_hours > 4) {
        print_line();
        return Slowing::choose_distance;
    }
    strike_any_key(); // read before the plan replaces the screen
    run.man_dist = 3;
    return Slowing::found;
}

// The rest of the dialogue: manoeuvring RPM, required arrival, pilot station
// distance or the point found, and the schedule's sums; asked again from the
// manoeuvring RPM while that is too fast.
bool settle_slow_down(PlanningRun &run, const std::string &mode) {
    for (;;) {
        if (!ask_manoeuvring_rpm(run) || !ask_required_arrival(run, mode)) return false;
        sum_schedule(run);
        if (run.man_dist != 0) return true;
        Slowing s = where_to_slow_down(run);
        if (s == Slowing::found) return true;
        if (s == Slowing::choose_distance) {
            if (!ask_pilot_distance(run)) return false;
            sum_schedule(run);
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
std::vector<SlowPoint> slow_points(const PlanningRun &run) {
    std::vector<SlowPoint> points;
    double p = arrival().total_dist - run.man_dist;
    points.push_back({p,
                      run.man_speed,
                      "DECREASE TO " + planning_state().man_rpm_text + " RPM - MANUEVERING SPEED",
                      {}});
    for (int j = run.steps_used - 1; j >= 0; --j) {
        p -= run.step_dist[j];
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

// Points (or a point and a waypoint) closer than a position's resolution: along
// the track, or to the tenth of a minute as the list shows them.
bool same_place(double a, const Position &pa, double b, const Position &pb) {
    return std::fabs(a - b) < same_point_miles ||
           (pa.lat_text == pb.lat_text && pa.lon_text == pb.lon_text);
}

// Slow-down points closer together than a position's resolution become one, where
// the earlier one falls due, with the later order (the step between them would
// last no time): no leg of no length, and so no leg without a speed.
void merge_close_points(std::vector<SlowPoint> &points) {
    for (std::size_t i = 0; i + 1 < points.size();) {
        SlowPoint &later = points[i], &earlier = points[i + 1];
        if (!same_place(later.at, later.place, earlier.at, earlier.place)) {
            ++i;
            continue;
        }
        earlier.speed = later.speed;
        earlier.label = later.label;
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Why the points cannot be written into the voyage ("" when they can); places
// the points on their legs and merges those on one place.
std::string plan_refusal(const PlanningRun &run, std::vector<SlowPoint> &points) {
    if (points.back().at <= run.present_dist)
        return "* Too late: the slow-down must begin before the present position.";
    for (SlowPoint &point : points) {
        if (point.speed <= 0) // the label reads "DECREASE TO nn RPM..."
            return "* No headway at " + point.label.substr(12, point.label.find(" RPM") - 8) +
                   " with this slip.";
        const int k = leg_holding(point.at);
        if (!leg_takes_points(k))
            return "* A slow-down position falls on a coastal leg: no position can be given.";
        place_on_leg(k, static_cast<float>(point.at - wp[k].total_dist), point.place);
    }
    merge_close_points(points);
    if (voyage.wp_count + static_cast<int>(points.size()) > max_waypoint_index)
        return "* " + bare_number_text(static_cast<double>(points.size())) +
               " slow-down positions do not fit: at most 61 waypoints.";
    return "";
}

// Inserts the points from the arrival backwards; waypoints passed after a point
// run at its speed. Each point lies on the leg from slowdown_first - 1 of the
// voyage before the insertion, where plan_refusal placed it. A point on the place
// of a waypoint ahead of the fix (on either side of it) is that waypoint: it takes
// the point's label and speed, so that no leg of no length (and no speed) lies
// among the slow-down legs.
void insert_points(const PlanningRun &run, const std::vector<SlowPoint> &points) {
    plan_state().slowdown_first = voyage.wp_count;
    wp[voyage.wp_count].fixed_time = "";
    int count = 0;
    for (const SlowPoint &point : points) {
        bool passed = false; // an original waypoint now lies at slowdown_first
        while (wp[plan_state().slowdown_first - 1].total_dist > point.at) {
            --plan_state().slowdown_first;
            wp[plan_state().slowdown_first].speed = point.speed;
            wp[plan_state().slowdown_first].fixed_time = "";
            passed = true;
        }
        const int k = plan_state().slowdown_first - 1;
        const Waypoint &after = wp[plan_state().slowdown_first];
        if (k > run.base_index && same_place(wp[k].total_dist, wp[k], point.at, point.place)) {
            plan_state().slowdown_first = k;
            wp[k].speed = point.speed;
            wp[k].fixed_time = "";
        } else if (!passed || !same_place(after.total_dist, after, point.at, point.place)) {
            insert_shift(plan_state().slowdown_first);
            Waypoint &w = wp[plan_state().slowdown_first];
            copy_position(w, point.place);
            w.speed = point.speed;
            w.track_type = wp[k].track_type;
            w.fixed_time = "";
        }
        wp[plan_state().slowdown_first].label = point.label;
        print_at(2, 1, bare_number_text(++count) + " slow-down positions");
    }
}

// The required arrival leaves the first slow-down point to be passed at or before
// the present time. Hour counts in the month of the DR basis.
bool begins_in_the_past(const PlanningRun &run) {
    if (run.req_time.empty()) return false;
    float required = ddhhmm_to_hours(run.req_time);
    if (required < run.base_hours) required += voyage_month().month_hours;
    float now = run.start_hours;
    if (run.base_hours > now) now += voyage_month().month_hours;
    return required - run.slow_hours <= now;
}

// The highest speed the plan requires before the slow-down: when it is above what
// the engine gives at the set-up's pitch RPM (at the present slip), the figure
// and that limit are shown, and a key is struck before the plan is listed.
void say_when_above_the_engine(const PlanningRun &run) {
    float required = 0;
    for (int k = run.base_index; k < plan_state().slowdown_first; ++k)
        required = std::max(required, wp[k].speed);
    const float top = speed_at_rpm(number_value(setup.pitch_rpm));
    if (required <= top) return;
    const double rpm = std::floor(
        (required - propeller_model().slip_offset) / propeller_model().knots_per_rpm + 0.5);
    print_at(4, 1,
             "Speed required: " + tenths_text(required, 2, ' ') + " kts / " +
                 bare_number_text(rpm) + " RPM  * above the " + setup.pitch_rpm +
                 " RPM of the set-up (" + tenths_text(top, 2, ' ') + " kts)");
    beep();
    strike_any_key();
}

// The plan written into the voyage: points, times, recomputation.
Outcome write_plan(PlanningRun &run) {
    run.step_dist[run.steps_used] = run.man_dist;
    run.slow_hours += run.man_dist / run.man_speed;
    std::vector<SlowPoint> points = slow_points(run);
    std::string refusal = plan_refusal(run, points);
    if (refusal.empty() && begins_in_the_past(run))
        refusal = "* Too late: the slow-down must begin before the present time.";
    if (!refusal.empty()) return refuse(refusal);
    insert_points(run, points);
    for (int i = run.base_index + 1; i <= voyage.wp_count; ++i) wp[i].fixed_time = "";
    if (!run.req_time.empty())
        wp[plan_state().slowdown_first].fixed_time =
            hours_to_ddhhmm(static_cast<float>(ddhhmm_to_hours(run.req_time) - run.slow_hours),
                            voyage_month().month_hours);
    compute_voyage_from(plan_state().slowdown_first);
    say_when_above_the_engine(run);
    if (auto_track_state().auto_track == 1) track_after_planning();
    return Outcome::done;
}

// "Set date-time or Exit ?" after the already-arrived report.
Outcome already_arrived() {
    beep();
    print_text("* Date/time indicates ship has already arrived...");
    print_text("Set date-time or Exit ?");
    do wait_key();
    while (console_state().key_text != "S" && console_state().key_text != "E");
    if (console_state().key_text == "E") return Outcome::left;
    set_date_time();
    return Outcome::again;
}

// One planning pass on a voyage without slow-down points.
Outcome plan_once(const std::string &mode) {
    if (number_value(setup.pitch_rpm) <= 0 || number_value(setup.pitch_speed) <= 0)
        return refuse("* Propeller pitch RPM and speed are needed (set-up).");
    PlanningRun run;
    run.start_hours = clock_state().now_hours;
    CurrentLeg leg = find_current_leg_at(run.start_hours);
    run.present_wp = leg.index - 1;
    run.base_hours = leg.prev;
    if (run.present_wp <= 0) return missing_fixes();
    bool same_time = false;
    if (!find_fixes(run, run.present_wp, same_time))
        return same_time ? refuse("* The two fixes have the same time: no speed can be found.")
                         : missing_fixes();
    if (!find_present_position(run)) return already_arrived();
    if (wp[run.rate_leg].track_type == TrackType::coastal) {
        beep();
        return Outcome::left;
    }
    if (!ask_present_rpm(run) || !settle_slow_down(run, mode)) return Outcome::left;
    return write_plan(run);
}

} // namespace

float speed_at_rpm(double rpm) {
    return static_cast<float>(rpm * propeller_model().knots_per_rpm +
                              propeller_model().slip_offset);
}

bool plan_slow_down(std::string mode) {
    for (;;) {
        if (check_voyage_clock() == "E") return false;
        draw_planning_box(mode);
        if (plan_state().slowdown_first != 0) {
            reload_working_file();
            if (console_state().key_text == "A") return false;
            menu_state().menu_mode = mode; // the reload reset it; the insertions below need it
            continue;
        }
        Outcome outcome = plan_once(mode);
        if (outcome != Outcome::again) return outcome == Outcome::done;
    }
}
