// The clock's screens and dialogues: the check of typed DDHHMM texts, the check
// that the clock lies in the voyage month, the arrival zone question, the
// SET DATE/TIME screen and the checks made before auto-track starts.
#pragma once

#include "data/voyage_store.h"

#include <string>

// What the clock's checks leave for their callers.
struct ClockState {
    // "E" after a refused DDHHMM text, "" after an accepted one.
    std::string date_time_error;
    // The present hour count as check_voyage_clock last read it.
    float now_hours = 0;
};
ClockState &clock_state();

// Checks a typed DDHHMM text: 6 digits, day 01-31, HHMM at most 2400, minutes
// below 60; the day is not compared with the month. Clears row 24 first; on
// refusal beeps and shows the format error on row 24. Sets date_time_error and
// leaves the cursor where it was.
void validate_ddhhmm(const std::string &text);

// Compares the clock's month with the voyage month (the month after dep_month when
// the departure's day and hour are not earlier than the present). When they differ
// the officer sets the clock ("S") or leaves ("E"). Leaves now_hours; returns the
// answer "S" or "E", also left in key_text.
std::string check_voyage_clock();

// The ZONE DESCRIPTION question for the arrival point at the cursor; a whole or
// half number of hours from -12 to 12 is kept as typed in arr_zone, an empty
// answer keeps the present one. Starts from default_zone of the arrival point when
// arr_zone is empty.
void enter_zone(const std::string &point_name = voyage.arr_name);

// The SET DATE/TIME screen: the clock's date (MM-DD-YYYY) and time (HH:MM or
// HH:MM:SS), UTC; an empty answer keeps the present value.
void set_date_time();

// The checks made before auto-track starts: the clock check (false when the
// officer leaves with "E"), then auto_track on, the zone when none is given, and
// the engine-order tracking when slow-down waypoints exist.
bool prepare_tracking();
