// The pre-arrival position: a named waypoint put on the planned track a given
// distance before the arrival point, optionally with the AMVER speed adjustment
// (the typed time becomes the required arrival, the new point keeps its ETA as a
// fixed time and the legs after it merge into one leg at the speed that meets it).
#pragma once

#include "reports/rpm_planning.h"

// The "J" screen of the waypoint file menu.
void insert_pre_arrival();
