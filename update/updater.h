// The update program: converts voyage files of the earlier release.
#pragma once

// Runs the updater until the officer leaves it; the exit status.
int update_run();
