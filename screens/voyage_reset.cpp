/*
 * Resets working state in the store, console and entry form; the full clear then adds voyage data.
 */
#include "screens/voyage_reset.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "screens/waypoint_entry.h"

void reset_voyage_state() {
    reset_store_for_new_voyage();
    reset_console_for_new_voyage();
    reset_entry_for_new_voyage();
}

void clear_voyage() {
    reset_voyage_state();
    clear_voyage_data();
}
