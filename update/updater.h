// The update program: converts voyage files of the earlier release, which wrote
// every empty text as ".", to the current format, one file after another, under
// the same name in the waypoint folder of "VOYALOG.PRM".
#pragma once

#include "voyagefile/voyage_file.h"

#include <string>

// Every text item that is exactly "." becomes ""; numbers and other texts stay.
void convert_old_texts(VoyageData &data);

// Loads, converts and saves name_part.DAT, showing "Loading " and "RE-Saving "
// with name; on failure reports on row 23 and leaves the file as it was.
void convert_voyage_file(const std::string &name);

// Runs the updater until the officer leaves it; the exit status (1 after the
// third failed read of the set-up file).
int update_run();
