/*
 * Chains waypoint forms to create, edit or insert waypoints, normally finishing in the list
 * editor. After each form the code reads the user's key from console_state().key_text and, for
 * edits and inserts, the extent of the change from entry().entry_changes. These two shared values
 * decide whether to commit, go on or stop, and which list routine closes the sequence.
 */
#include "menus/entry_sequences.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/list_editor.h"
#include "screens/voyage_reset.h"
#include "screens/waypoint_entry.h"
#include "voyagefile/voyage_file.h"

#include <optional>

namespace {

// The insert sequence may go on at index i.
bool can_insert_at(int i) {
    // An insertion needs a free index, so wp_count must still be below 60, and it must fall before
    // the slow-down points: with slowdown_first 5, index 4 passes and 5 does not.
    return voyage.wp_count < max_waypoint_index && i <= voyage.wp_count &&
           (plan_state().slowdown_first == 0 || i < plan_state().slowdown_first);
}

// The end of the edit sequence: as much recomputation as the changes need.
void list_after_changes() {
    if (entry().entry_changes == Recompute::nothing)
        list_view();
    else if (entry().entry_changes == Recompute::etas)
        list_after_eta();
    else
        list_after_full();
}

} // namespace

void new_voyage_entry(NewVoyageFrom from) {
    int i = 0;
    // From the main menu the voyage before comes back when the first waypoint is
    // abandoned.
    std::optional<StoreContents> before;
    if (from == NewVoyageFrom::file_menu) {
        clear_voyage();
        working_file = "NEW FILE";
        mark_voyage_saved();
    } else if (from == NewVoyageFrom::main_menu) {
        before = store_contents();
        clear_voyage_data();
    }
    if (from == NewVoyageFrom::list_editor) {
        i = voyage.wp_count + 1;
    } else {
        show_screen_title(29, " CREATE NEW FILE ");
    }
    menu_state().menu_mode = "N";
    bool created = false;
    for (;;) {
        // Appending to a full list arrives here with i = 61, so it beeps before a form is shown.
        if (i > max_waypoint_index) {
            beep();
            break;
        }
        waypoint_form(i, FormMode::new_waypoint, FormStart::next_screen);
        if (console_state().key_text == "A") {
            // Restoring also brings back the earlier wp_count, so the next test looks at that
            // voyage: its list is shown if it has more than a departure point.
            if (before && !created) restore_store(*before);
            if (voyage.wp_count < 1) return; // back to the main menu
            if (!created) {
                list_view();
                return;
            }
            break;
        }
        created = true;
        commit_waypoint(i);
        // wp_count is the index of the last waypoint, not their number: after waypoints 0, 1 and 2
        // it is 2.
        voyage.wp_count = i;
        if (console_state().key_text == "E") break;
        ++i;
        print_line();
    }
    list_after_full();
}

void edit_sequence() {
    entry().entry_changes = Recompute::nothing;
    auto number = ask_waypoint_number("EDIT ");
    if (!number) {
        list_view();
        return;
    }
    int i = *number;
    waypoint_form(i, FormMode::edit);
    while (console_state().key_text != "A") {
        commit_waypoint(i);
        // Going on stops two short of the slow-down points: with slowdown_first 6, index 3 leads
        // on to 4, but 4 ends the sequence.
        bool more = console_state().key_text == "C" && i < voyage.wp_count &&
                    (plan_state().slowdown_first == 0 || i < plan_state().slowdown_first - 2);
        if (!more) break;
        ++i;
        print_line();
        print_line();
        waypoint_form(i, FormMode::edit, FormStart::number);
    }
    list_after_changes();
}

void insert_sequence() {
    entry().entry_changes = Recompute::nothing;
    bool inserted = false;
    // Index 0 fails only on a full list, so this test comes before asking for a number.
    if (!can_insert_at(0)) {
        list_view();
        return;
    }
    auto number = ask_waypoint_number("NEW ");
    if (!number) {
        list_view();
        return;
    }
    int i = *number;
    waypoint_form(i, FormMode::insert);
    for (;;) {
        if (entry().entry_changes != Recompute::nothing) {
            // Inserting before the arrival point ends the sequence.
            const bool before_arrival = i == voyage.wp_count;
            // before_arrival is settled before the shift, while i and wp_count still describe the
            // list as the user saw it.
            insert_shift(i);
            commit_waypoint(i);
            if (console_state().key_text == "E" || before_arrival || !can_insert_at(i + 1)) {
                list_after_full();
                return;
            }
            inserted = true;
        } else if (console_state().key_text == "E") {
            break;
        }
        // A form that changed nothing also gets here, so the next place is offered without an
        // insertion.
        ++i;
        if (!can_insert_at(i)) break;
        entry().entry_changes = Recompute::nothing;
        print_line();
        waypoint_form(i, FormMode::insert, FormStart::insertion_place);
    }
    if (inserted)
        list_after_full();
    else
        list_view();
}
