#include "screens/voyage_compute.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "sailing/clock.h"

#include <algorithm>

namespace {

void show_wait() {
    clear_screen();
    print_at(10, 37, "WAIT !");
    refresh_screen();
}

// The inputs of this run, the voyage month set first from the clock's year;
// first_leg 0 computes the times only. The AMVER speed adjustment of the
// pre-arrival insert is the one run that keeps the speeds.
LegInputs store_inputs(int first_leg) {
    month_length();
    return {.first_leg = first_leg,
            .month_hours = voyage_month().month_hours,
            .knots_per_rpm = propeller_model().knots_per_rpm,
            .slip_offset = propeller_model().slip_offset,
            .keep_speeds = menu_state().menu_mode == "J" && console_state().key_text == "Y",
            .slowdown_first = plan_state().slowdown_first,
            .first_rpm_leg = plan_state().first_rpm_leg};
}

void compute_store(int first_leg) {
    compute_voyage(voyage, wp, store_inputs(first_leg));
}

} // namespace

void compute_voyage() {
    compute_voyage_from(1);
}

void compute_voyage_from(int start) {
    show_wait();
    compute_voyage_quiet(start);
}

void compute_voyage_quiet(int start) {
    compute_store(std::max(start, 1));
}

void compute_voyage_times() {
    show_wait();
    compute_store(0);
}

void compute_voyage_local_time() {
    month_length();
    compute_local_arrival_time(voyage, wp, voyage_month().month_hours);
}

bool longer_than_month_wrap(int from) {
    const float month_hours = voyage_month().month_hours;
    float hours = 0;
    for (int i = from + 1; i <= voyage.wp_count; ++i)
        if (wp[i].leg_dist > 0 && wp[i - 1].speed > 0) hours += wp[i].leg_dist / wp[i - 1].speed;
    return month_hours > 0 && hours >= month_hours;
}
