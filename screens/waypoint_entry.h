// Waypoint entry and editing: the waypoint form, the commit of an entry into the
// voyage store, and the insertion and deletion of waypoints with their renumbering.
#pragma once

#include "data/voyage_store.h"
#include "screens/position_entry.h"

#include <optional>
#include <string>

// The current entry: what the waypoint form (and the position and time entries)
// filled and commit_waypoint stores. Kept between entries.
struct WaypointEntry : Position {
    std::string entry_label;
    std::string entry_time; // DDHHMM to store as fixed_time; "" = none
    float entry_speed = 0;
    TrackType entry_track = TrackType::none;
    std::string entry_dist_text; // coastal track: the distance typed
};

// How much changes need recomputing, in rising order.
enum class Recompute { nothing, etas, legs_and_etas };

// The entry in progress: the waypoint form's scratch, how much it changed and
// where it goes, and what the time and name entries leave for their caller.
struct EntryState {
    WaypointEntry current_entry;
    // How much the changes of the entry need recomputing.
    Recompute entry_changes = Recompute::nothing;
    // The waypoint being entered or edited. The time entries leave here the index
    // at which the caller stores entry_time (it can move to slowdown_first).
    int wp_index = 0;
    // How the last time entry ended: "E" with a value (current_entry.entry_time,
    // possibly "") or "A" abandoned (the caller stores nothing).
    std::string entry_status;
    // The departure month as typed ("1" to "12"; "" after a removed departure
    // time); the caller stores it as dep_month.
    std::string entry_month;
    // The point names that the commit of waypoint 0 stores as dep_name and arr_name.
    std::string entry_dep_name;
    std::string entry_arr_name;
};
EntryState &entry();

// The entry's part of a new voyage: wp_index 0, the entry's time, distance and
// compact position texts emptied (the rest of the entry is kept).
void reset_entry_for_new_voyage();

// The position the dialogue took into the current entry; entry_changes becomes
// legs_and_etas when a coordinate was typed.
void take_position(const EnteredPosition &position);

// The last leg whose speed an entry may set: the one before slowdown_first when a
// slow-down is planned, else the one before the arrival point (-1 for wp_count 0).
int last_speed_leg();
// Gives speed to leg i and every following leg up to last_speed_leg().
void spread_speed(int i, float speed);
// A typed waypoint number as an index: rounded, halves to the even one; nullopt
// when the rounded value is no index of the waypoint table (0 to 61), NaN included.
// The range is checked on the number, so no value wraps round to another index.
std::optional<int> waypoint_index(double value);

// Asks "Waypoint #: " under title ("NEW " or "EDIT ") on row 23 until the number
// check accepts; nullopt (and key_text "A") for an empty answer.
std::optional<int> ask_waypoint_number(const std::string &title);

// Where a waypoint form starts: its heading on a fresh screen, the insertion place
// (insert mode), the fresh screen below a form just answered, or the waypoint number.
// The entry sequences start a following form later than its heading.
enum class FormStart { heading, insertion_place, next_screen, number };

// What a waypoint form serves: a new waypoint, the edit of one or an insertion.
enum class FormMode { new_waypoint, edit, insert };
// The menu_mode letter of a form mode: "N", "E" or "I".
std::string mode_letter(FormMode mode);

// The entry form for waypoint i in mode, from start. Sets menu_mode to the
// mode's letter. Ends with key_text "C" (continue), "E" (enter and exit) or "A"
// (abandoned) and the entry filled; stores nothing. A form re-entered ("R")
// starts again from its heading.
void waypoint_form(int i, FormMode mode, FormStart start = FormStart::heading);

// Stores the entry into waypoint i (menu_mode tells an edit from an insert).
void commit_waypoint(int i);

// Opens slot i by moving the entered fields of waypoints i .. wp_count one place
// up (report indices, coastal distances and a slow-down planned from i or later
// with them). Needs wp_count below 60.
void insert_shift(int i);

// Steps of the deletion that remove waypoint i: the later waypoints move down one
// place (coastal distances, leg texts and report indices with them), wp_count and a
// planned slowdown_first go down by 1, and the arrival point keeps no leg texts.
// When the leg arriving at i is coastal, the leg that now runs from waypoint i - 1
// (still coastal) takes the distances of both legs, so the totals keep the whole
// way. Used without the dialogue by the message condensing and the position
// report's removal of an older report.
void remove_joining_legs(int i);

// The "DELETE WP #: " dialogue of the list editor; true (deleted) when a waypoint
// was removed. The caller recomputes the voyage after a deletion.
bool delete_waypoint();

// The AMVER initial course question of a coastal first leg (waypoint form and
// departure message): "AMVER INITIAL COURSE: " at the cursor until three digits
// 000-359 are typed (refusals beep and show "Error...Enter as 000-359") or the
// answer is empty. Leaves initial_course_text the course typed, or "" for an empty
// answer.
void ask_initial_course();
