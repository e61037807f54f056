// Date and time arithmetic of the voyage month: its length, the check of typed
// DDHHMM texts, the present time from the clock (UTC), the check that the clock
// lies in the voyage month, the arrival zone description and the SET DATE/TIME
// screen.
#pragma once

#include "voyage/voyage_store.h"

#include <string>

// 24 x the days of the voyage month; wraps every hour count once either way.
extern float month_hours;
// "E" after a refused DDHHMM text, "" after an accepted one.
extern std::string date_time_error;
// The present hour count as check_voyage_clock last read it.
extern float now_hours;
// Run by prepare_tracking when slow-down waypoints exist: the DR position, the
// next engine order, order_time and order_shown. Set by the track display.
extern void (*start_order_tracking)();

// Sets month_hours from dep_month: 31 or 30 days, and for February (or a month
// outside 1-12) 29 days when the clock's two-digit year divides by 4, else 28.
void month_length();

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

// The present time as DDHHMM (UTC).
std::string now_ddhhmm();

// Minutes since midnight with the seconds as a fraction: 13:30:30 gives 810.5.
float minutes_of_day();

// Zone description of a longitude: INT((lon + 7.5) / 15), "+" and the hours west
// ("+5"), minus the hours east ("-9", and " 0" at Greenwich).
std::string default_zone(float lon_deg, const std::string &lon_hemi);

// The ZONE DESCRIPTION question for the arrival point at the cursor; a whole or
// half number of hours from -12 to 12 is kept as typed in arr_zone, an empty
// answer keeps the present one. Starts from default_zone of the arrival point when
// arr_zone is empty.
void enter_zone(const std::string &point_name = voyage.arr_name);

// The SET DATE/TIME screen: the clock's date (MM-DD-YYYY) and time (HH:MM or
// HH:MM:SS), UTC; an empty answer keeps the present value.
void set_clock();

// The checks made before auto-track starts: the clock check (false when the
// officer leaves with "E"), then auto_track on, the zone when none is given, and
// the engine-order tracking when slow-down waypoints exist.
bool prepare_tracking();
