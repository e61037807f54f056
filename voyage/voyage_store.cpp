/*
 * Holds the one voyage in memory, shared as plain globals.
 */
#include "voyage/voyage_store.h"

VoyageHeader voyage;
std::array<Waypoint, waypoint_slots> wp;
std::array<std::string, 3> chart_notes;
std::string working_file;
std::string menu_mode;
int slowdown_first = 0;
int first_rpm_leg = 0;
