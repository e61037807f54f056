/*
 * Resets the state kept around a voyage; clear_voyage additionally clears the voyage data, after
 * that reset.
 */
#include "voyage/voyage_reset.h"

#include "shell/console.h"
#include "voyage/voyage_store.h"
#include "voyage/waypoint_entry.h"

void reset_voyage_state() {
    reset_store_for_new_voyage();
    reset_console_for_new_voyage();
    reset_entry_for_new_voyage();
}

void clear_voyage() {
    reset_voyage_state();
    clear_voyage_data();
}
