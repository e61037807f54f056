// The leg and ETA computation: from the waypoints, track types, speeds and typed
// times of a voyage it writes every derived field: courses and distances of the
// legs, cumulative distances, speeds between fixed times, ETAs, speed texts, the
// speed required, the position-report figures and the local arrival time.
// Missing data shows as "" ETAs, "N/A" speeds, "000" tenths and "" local time;
// no figure is ever infinite or NaN. It works only on what it is given: no
// screen, no key and no state of the program.
#pragma once

#include "data/voyage_store.h"

#include <span>

// Propeller model of the RPM planning: speed at RPM r is r × knots_per_rpm +
// slip_offset. Set by the planning; inverted by the computation (its inputs) to
// show the RPM of the slow-down legs.
struct PropellerModel {
    float knots_per_rpm = 0;
    float slip_offset = 0;
};
PropellerModel &propeller_model();

// What the computation takes besides the voyage itself.
struct LegInputs {
    // First leg computed anew (1 to wp_count; the totals before it are kept);
    // 0 keeps every leg and computes the times only.
    int first_leg = 1;
    float month_hours = 0; // 24 × the days of the voyage month
    float knots_per_rpm = 0;
    float slip_offset = 0;
    // The speeds stay as they are instead of being derived from the fixed times
    // (the AMVER speed adjustment of the pre-arrival insert).
    bool keep_speeds = false;
    int slowdown_first = 0; // first slow-down waypoint of the RPM planning, 0 = none
    int first_rpm_leg = 0;  // first leg whose speed text shows its RPM
};

// Computes the voyage of header and points (waypoints 0 to header.wp_count, at
// least that many points) in place: the legs from inputs.first_leg, then
// speeds, ETAs, texts, speed required, report figures and local arrival time.
void compute_voyage(VoyageHeader &header, std::span<Waypoint> points, const LegInputs &inputs);

// The local arrival time only (arr_local_text of header).
void compute_local_arrival_time(VoyageHeader &header, std::span<const Waypoint> points,
                                float month_hours);
