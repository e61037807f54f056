#include "reports/pre_arrival.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "reports/amver_messages.h"
#include "reports/leg_point.h"
#include "sailing/text_forms.h"
#include "screens/voyage_compute.h"
#include "screens/voyage_times.h"
#include "screens/waypoint_entry.h"

#include <cmath>
#include <string>

namespace {

// Where the point goes: onto an existing waypoint (relabel), or a new waypoint
// at index j on the leg from j - 1, placed at position.
struct PointPlace {
    bool relabel = false;
    int k = 0; // the waypoint that takes the label (relabel) or the new index j
    Waypoint position;
};

// The waypoint within 0.1 mile of the point's distance p from the departure, or
// the new waypoint's index on the leg that holds p.
PointPlace locate_point(float p) {
    int j = voyage.wp_count;
    while (wp[j - 1].total_dist > p) --j;
    PointPlace place;
    for (int k : {j, j - 1}) {
        if (std::fabs(p - wp[k].total_dist) < same_point_miles) {
            place.relabel = true;
            place.k = k;
            return place;
        }
    }
    place.k = j;
    return place;
}

// Why no new waypoint can be put at the place; "" when it can.
std::string place_refusal(PointPlace &place, float p) {
    if (place.relabel) return "";
    const int from = place.k - 1;
    if (voyage.wp_count >= max_waypoint_index)
        return "* 61 waypoints: there is no room for the pre-arrival position.";
    if (!leg_takes_points(from))
        return "* The position falls on a coastal leg: no position can be given.";
    place_on_leg(from, p - wp[from].total_dist, place.position);
    return "";
}

// The distance from the arrival, above 0 and below the voyage's total as the list
// shows it (in tenths); 0 when the answer was empty.
float ask_distance() {
    const float total = round_tenths(wp[voyage.wp_count].total_dist);
    for (;;) {
        print_line();
        std::string answer = input_line("Distance from arrival (miles): ");
        if (answer.empty()) return 0;
        float d = static_cast<float>(number_value(answer));
        if (d > 0 && total > d) return d;
        beep();
    }
}

// The AMVER speed adjustment question, when the voyage has a departure time and
// speed and no slow-down plan.
bool ask_adjustment() {
    if (plan_state().slowdown_first != 0 || wp[0].fixed_time.empty() || wp[0].speed == 0)
        return false;
    print_line();
    print_text("For AMVER message speed adjustment? (Y/N) ");
    wait_yes_no();
    print_line(console_state().key_text);
    return console_state().key_text == "Y";
}

// The time typed for the arrival point ("" when none was typed).
std::string ask_time() {
    print_line();
    enter_waypoint_time(voyage.wp_count);
    return entry().entry_status == "E" ? entry().current_entry.entry_time : "";
}

void insert_point(const PointPlace &place, const std::string &label, const std::string &time) {
    const int j = place.k;
    insert_shift(j);
    Waypoint &w = wp[j];
    copy_position(w, place.position);
    w.track_type = wp[j - 1].track_type;
    w.fixed_time = time;
    w.label = label;
    w.speed = wp[j - 1].speed;
}

// The point k keeps its computed time; the arrival takes the required time; the
// legs from k on, now run at the speed that meets it, merge into one.
void adjust_speed(int k, const std::string &required, float d) {
    wp[k].fixed_time = wp[k].eta;
    console_state().key_text = "";
    wp[voyage.wp_count].fixed_time = required;
    compute_voyage_times();
    // From the point's own leg: the point itself is never merged away.
    if (k < voyage.wp_count - 1) merge_short_legs(k, d);
}

} // namespace

void insert_pre_arrival() {
    show_screen_title(25, " INSERT PRE-ARRIVAL POSITION ");
    planning_state().pre_arrival_done = 0;
    const float d = ask_distance();
    if (d == 0) return;
    const float p = wp[voyage.wp_count].total_dist - d;
    PointPlace place = locate_point(p);
    std::string refusal = place_refusal(place, p);
    if (!refusal.empty()) {
        beep();
        print_line();
        print_line(refusal);
        strike_any_key();
        return;
    }
    planning_state().pre_arrival_done = 1;
    print_line();
    const std::string label = clean_quotes(input_line("WAYPOINT LABEL: "));
    const bool adjust = ask_adjustment();
    const std::string time = plan_state().slowdown_first != 0 ? "" : ask_time();
    // Without a required time there is nothing to adjust the speed to.
    const bool adjusting = adjust && !time.empty();
    console_state().key_text = adjusting ? "Y" : "N";
    if (place.relabel) {
        wp[place.k].label = label;
        compute_voyage_times();
    } else {
        insert_point(place, label, adjusting ? "" : time);
        compute_voyage_from(place.k);
    }
    if (adjusting) adjust_speed(place.k, time, d);
}
