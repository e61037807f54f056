// A point placed on the planned track: the position a given distance past a
// waypoint along the leg that leaves it, written into a waypoint's position fields.
#pragma once

#include "data/voyage_store.h"

// True when a position can be put on the leg from waypoint k: it is no coastal leg
// (its course is not known).
bool leg_takes_points(int k);

// Fills the position fields of point (texts, letters, degrees as the texts show
// them, compact forms) with the position d miles past waypoint k along the leg
// k to k + 1. False (point unchanged) when no position can be given there.
bool place_on_leg(int k, float d, Waypoint &point);
