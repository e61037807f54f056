// Date and time arithmetic of the voyage month: its length, the present time from
// the clock (UTC) and the default zone description of a longitude.
#pragma once

#include "data/voyage_store.h"

#include <string>

// The voyage month as month_length last set it.
struct VoyageMonth {
    float month_hours = 0; // 24 × its days; wraps every hour count once either way
};
VoyageMonth &voyage_month();

// 24 × the days of month dep_month (its number text; February for one outside
// 1-12), February of a leap year when the two-digit year (year modulo 100)
// divides by 4.
float month_hours_of(const std::string &dep_month, int year);

// Sets voyage_month() from the voyage's dep_month and the clock's year.
void month_length();

// The present time as DDHHMM (UTC).
std::string now_ddhhmm();

// Zone description of a longitude: INT((lon + 7.5) / 15), "+" and the hours west
// ("+5"), minus the hours east ("-9", and " 0" at Greenwich).
std::string default_zone(float lon_deg, Hemisphere lon_hemi);
