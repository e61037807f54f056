// The waypoint file menu: the working screen of a voyage, with its name, its number
// of waypoints, the arrival, departure and position report times, and one letter
// per voyage command.
#pragma once

// The conditions that decide which entries are offered.
bool voyage_timed();     // a departure time is set and an arrival time was computed
bool slowdown_planned(); // slow-down waypoints are in the list (slowdown_first)
bool has_report();       // a position report was made (pr_index)

// Draws the whole menu from the voyage store; menu_mode becomes "".
void draw_file_menu();

// The menu: drawn anew after almost every command, until "Q" or a command that
// continues at the main menu returns to the caller. Called again while it runs (the
// list editor's "M" below a command of this menu), it goes back to the running menu,
// which draws itself anew: going between the menu and the list never deepens the
// chain of calls.
void waypoint_file_menu();
