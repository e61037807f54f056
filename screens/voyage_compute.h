// The leg and ETA computation applied to the voyage store, with the inputs of
// this run: the voyage month by the clock's year, the propeller model and the
// slow-down plan of the RPM planning, and the AMVER speed adjustment of the
// pre-arrival insert (menu_mode "J" answered "Y"), which keeps the speeds.
// The entries that the screens call first show "WAIT !" on a cleared screen.
#pragma once

#include "sailing/voyage_legs.h"

// Legs from waypoint 1 and all times, with "WAIT !".
void compute_voyage();
// Legs from waypoint start (1 to wp_count; earlier totals are kept) and all
// times, with "WAIT !".
void compute_voyage_from(int start);
// As compute_voyage_from, without any screen.
void compute_voyage_quiet(int start);
// Speeds, ETAs, texts, speed required, report figures and local arrival time
// (no legs), with "WAIT !".
void compute_voyage_times();
// The voyage month's length and the local arrival time only.
void compute_voyage_local_time();

// True when the way from waypoint from to the arrival takes a month's length
// (month_hours) or more at the leg speeds: the ETAs, wrapped once by the month,
// then repeat its days or run past day 31, and a speed taken from two of them is
// not the voyage's.
bool longer_than_month_wrap(int from);
