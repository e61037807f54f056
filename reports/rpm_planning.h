// RPM required and slow-down planning: from the present speed between two fixes and
// the slip at the present RPM, the engine slow-down of the set-up record's schedule
// is planned to meet a required arrival time, and its points are written into the
// voyage as waypoints labelled with their RPM orders.
#pragma once

#include <string>

// What the engine planning screens leave for the menu and the displays.
struct PlanningState {
    // Manoeuvring RPM as typed, shared by the planning, the slow-down timer and the
    // track status display.
    std::string man_rpm_text;
    // 1 once a valid pre-arrival distance was given and the voyage changed: the
    // menu then shows the waypoint list; 0: the menu redraws itself.
    int pre_arrival_done = 0;
};
PlanningState &planning_state();

// Speed in knots at rpm by the propeller model of the last plan (knots_per_rpm,
// slip_offset).
float speed_at_rpm(double rpm);

// The planning screen for mode "R" (RPM required: the slow-down points at the
// officer's distance from the pilot station, the RPM to keep until then) or "O"
// (slow-down waypoints: where to slow down at the present speed). True when the
// plan was written into the voyage and recomputed (the caller shows the list),
// false when the officer left early or the plan was refused (the voyage is then
// as it was, or reloaded from its file when an earlier plan was in memory). mode is
// a copy: the menu passes its key answer, which the dialogue overwrites.
bool plan_slow_down(std::string mode);
