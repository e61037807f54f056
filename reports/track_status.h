// The track status display (auto-track): the red panel of the waypoint file menu
// with the time, the DR position, course, speed, the distance to the next waypoint
// and the ETA, refreshed once a minute while the menu waits; with a slow-down plan
// also the next engine order, shown blinking with the alarm when it falls due.
#pragma once

// The next engine order, as next_slow_down_order leaves it.
struct SlowDownOrder {
    int order_pending = 0;      // 1 when a slow-down waypoint still lies ahead in time
    int order_wp = 0;           // that waypoint; 0 when none is ahead
    int order_no = 0;           // schedule index of its order; past the schedule when none is ahead
    float order_hours = 0;      // hour count of its ETA in the list
    float order_speed = 0;      // its leg speed, knots
    float status_now_hours = 0; // the present time as an hour count (in the basis' month)
};

// The track status's engine orders: the next one and the one announced on the panel.
struct TrackOrders {
    SlowDownOrder next_order;
    int order_shown = 0;  // 1 once the next order is written on row 21
    float order_time = 0; // hour count at which the announced order falls due
    int announced_wp = 0; // the slow-down waypoint whose label is shown when it is due
    // The slow-down waypoint whose order fell due last (0: none since planning; on
    // switching on, the last one due by then). Its order and those before it are
    // never announced or sounded again.
    int due_wp = 0;
};
TrackOrders &track_orders();

// Labels of rows 18 to 20, then refresh_track_status. The panel's remembered values
// are forgotten first, so that the drawing is complete.
void draw_track_status();
// The values of the panel: time, DR position, course and speed, the distance to the
// next waypoint, the ETA at the arrival in local time and the engine orders.
void refresh_track_status();

// The next slow-down waypoint ahead in time, by the list's ETAs (compared in whole
// minutes: an order falls due at the minute it names). Only speed changes count as
// orders, and only those after due_wp.
void next_slow_down_order();

// Switching auto-track on with a slow-down plan: the orders fallen due by now are
// passed over, the next order and its time found, nothing announced yet.
void start_order_tracking_now();
// After a plan was written while auto-track is on: the next order, nothing
// announced yet.
void track_after_planning();
