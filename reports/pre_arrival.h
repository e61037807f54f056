// The pre-arrival position: a named waypoint put on the planned track a given
// distance before the arrival point, optionally with the AMVER speed adjustment
// (the typed time becomes the required arrival, the new point keeps its ETA as a
// fixed time and the legs after it merge into one leg at the speed that meets it).
#pragma once

// 1 once a valid distance was given and the voyage changed: the menu then shows
// the waypoint list; 0: the menu redraws itself.
extern int pre_arrival_done;

// The "J" screen of the waypoint file menu.
void insert_pre_arrival();
