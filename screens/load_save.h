// The load/delete screen, the save dialogue and the reload of the working file:
// the screens through which the officer moves voyages between the store and the
// voyage files.
#pragma once

#include <string>

struct LoadState {
    // 1 after a successful load in the current load_screen or load_voyage_file.
    int file_loaded = 0;
};
LoadState &load_state();

// Loads voyage file NAME.DAT (the first 8 characters of name). An old-format file
// is converted by running update first. On failure: the "Error" report, the store
// as it was, false.
bool load_voyage_file(const std::string &name);
// The load/delete screen: listing, "FILE TO LOAD: ", "DELETE" and "FILE TO DELETE: ".
void load_screen();
// The save dialogue on rows 23 and 24: "FILE TO SAVE: " and its name rules.
void save_voyage();
// Loads working_file again; on failure the load prompt, then "Retry or Abort?".
// key_text is "A" when the officer abandoned, "" when a file was loaded. Abandoned
// with slow-down points in memory, it says that "S" now saves the voyage, waits for
// a key and sets reload_failed.
void reload_working_file();
