// The leg and ETA computation: from the waypoints, track types, speeds and typed
// times of the voyage store it writes every derived field: courses and distances
// of the legs, cumulative distances, speeds between fixed times, ETAs, speed texts,
// the speed required, the position-report figures and the local arrival time.
// Missing data shows as "" ETAs, "N/A" speeds, "000" tenths and "" local time;
// no figure is ever infinite or NaN.
#pragma once

// Propeller model of the RPM planning: speed at RPM r is r × knots_per_rpm +
// slip_offset. Inverted here to show the RPM of the slow-down legs.
extern float knots_per_rpm;
extern float slip_offset;

// Full entry: legs from waypoint 1 and all times, with the "WAIT !" screen.
void compute_voyage();
// Legs from waypoint start (1 to wp_count; earlier totals are kept) and all times,
// with the "WAIT !" screen.
void compute_voyage_from(int start);
// As compute_voyage_from, without any screen.
void compute_voyage_quiet(int start);
// Speeds, ETAs, texts, speed required, report figures and local arrival time (no
// legs), with the "WAIT !" screen. While menu_mode is "J" and key_text "Y" (the
// AMVER speed adjustment of the pre-arrival insert) speeds are not derived from
// the fixed times.
void compute_voyage_times();
// The voyage month's length and the local arrival time only.
void compute_voyage_local_time();

// True when the way from waypoint from to the arrival takes a month's length
// (month_hours) or more at the leg speeds: the ETAs, wrapped once by the month,
// then repeat its days or run past day 31, and a speed taken from two of them is
// not the voyage's.
bool longer_than_month_wrap(int from);
