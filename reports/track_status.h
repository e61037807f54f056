// The track status display (auto-track): the red panel of the waypoint file menu
// with the time, the DR position, course, speed, the distance to the next waypoint
// and the ETA, refreshed once a minute while the menu waits; with a slow-down plan
// also the next engine order, shown blinking with the alarm when it falls due.
#pragma once

// The DR basis the orders are timed from: the planning's fixes after a plan, then
// that of each DR position the panel shows.
struct OrderBasis {
    int base_index = 0;   // the waypoint run from
    float base_hours = 0; // hour count of its time
    float dr_speed = 0;   // knots made good
};
extern OrderBasis order_basis;

// The next engine order, as next_slow_down_order leaves it.
struct SlowDownOrder {
    int order_pending = 0;      // 1 when a slow-down waypoint still lies ahead in time
    int order_wp = 0;           // that waypoint
    int order_no = 0;           // schedule index of its order; past the schedule when none is ahead
    float order_hours = 0;      // hour count at which the ship reaches it
    float order_speed = 0;      // its leg speed, knots
    float status_now_hours = 0; // the present time as an hour count (in the basis' month)
};
extern SlowDownOrder next_order;

// The order announced on the panel.
extern int order_shown;  // 1 once the next order is written on row 21
extern float order_time; // hour count at which the announced order falls due
extern int announced_wp; // the slow-down waypoint whose label is shown when it is due
// The slow-down waypoint whose order fell due last (0: none since switching on or
// planning). Its order and those before it are never announced again, also when
// the DR basis moves to the planned time of the first slow-down waypoint.
extern int due_wp;

// Labels of rows 18 to 20, then refresh_track_status. The panel's remembered values
// are forgotten first, so that the drawing is complete.
void draw_track_status();
// The values of the panel: time, DR position, course and speed, the distance to the
// next waypoint, the ETA at the arrival in local time and the engine orders.
void refresh_track_status();

// The next slow-down waypoint ahead in time from order_basis: the first at present
// speed, the later ones after the slow-down legs before them at their planned
// speeds. Only speed changes count as orders, and only those after due_wp.
void next_slow_down_order();

// Switching auto-track on with a slow-down plan: the DR basis at the present time,
// the next order and its time, nothing announced yet.
void start_order_tracking_now();
// After a plan was written while auto-track is on: the next order from the plan's
// basis, nothing announced yet.
void track_after_planning();
