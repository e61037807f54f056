// Departure and arrival times: the one DDHHMM entry used for the departure (with
// its month and estimated speed), for the arrival and for a time at any waypoint,
// and the entry of the departure and arrival point names.
#pragma once

#include <string>

// The list editor's "W": asks the waypoint number, then enter_waypoint_time.
void arrival_time_at_waypoint();
// The time entry for waypoint i at the cursor (departure form for i 0); reads
// menu_mode and key_text. Leaves current_entry.entry_time, entry_status, entry_month and
// wp_index (the index to store the time at).
void enter_waypoint_time(int i);
// The waypoint file menu's "D" (waypoint 0) and "A" (waypoint wp_count).
void enter_departure_time();
void enter_arrival_time();
// The departure and arrival names of the waypoint form for waypoint 0.
void enter_point_names();
