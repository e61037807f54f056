// A point placed on the planned track: the position a given distance past a
// waypoint along the leg that leaves it, written into a waypoint's position fields.
#pragma once

#include "data/voyage_store.h"

// Points closer together along the track than this are one point: a tenth of a
// minute, the resolution of a position as the voyage shows it.
constexpr float same_point_miles = 0.1f;

// True when a position can be put on the leg from waypoint k: it is no coastal leg
// (its course is not known).
bool leg_takes_points(int k);

// Fills the position fields of point (degrees as computed, the texts to a tenth of
// a minute, letters, compact forms) with the position d miles past waypoint k along
// the leg k to k + 1 (no coastal leg).
void place_on_leg(int k, float d, Waypoint &point);
