// Dead reckoning along the planned track: the leg the ship is on at a GMT time,
// the DR position at that time, run from the departure, the latest noon position
// or the last fix, and the position a given distance along one leg. All read the
// voyage store as the leg computation left it (ETAs, distances, courses, speeds);
// hour counts are those of ddhhmm_to_hours, wrapped once by month_hours.
#pragma once

#include "data/voyage_store.h"

#include <string>

// Present position texts of the last computed position ("30-12.3 N", "145-30.0 W";
// the arrival's name or "???" with "" when there is none); their last letters are
// the default hemispheres of position entry.
struct PresentPosition {
    std::string lat_text; // cur_lat_text
    std::string lon_text; // cur_lon_text
};
PresentPosition &present_position();

// The leg the ship is on at a time.
struct CurrentLeg {
    int index = 0;      // first waypoint whose ETA lies after the time (wp_count if none)
    bool found = false; // such a waypoint exists
    float now = 0;      // hour count of the time, plus month_hours when before the departure
    float prev = 0;     // hour count of the ETA of waypoint index - 1 (wrapped like now)
};

// The leg at DDHHMM time t. A missing ETA counts as hour 0 (so it is passed at
// once). Exact to the minute of the texts.
CurrentLeg find_current_leg(const std::string &t);
// The same from an hour count already held (the one check_voyage_clock leaves).
CurrentLeg find_current_leg_at(float now);

// A position computed along the track.
struct TrackPosition {
    double lat_r = 0; // latitude, radians, seen from the leg start's hemisphere
    Hemisphere lat_hemi = Hemisphere::other; // its hemisphere, north or south
    std::string lat_part;                    // " 0-30.0": the latitude text without letter
    double lon = 0;                          // longitude magnitude, degrees 0 to 180
    Hemisphere lon_hemi = Hemisphere::other; // east or west
    std::string cur_lat_text;    // " 0-30.0 N"; the arrival's name beyond it, "???" unknown
    std::string cur_lon_text;    // "145-30.0 W"; "" beyond the arrival or unknown
    std::string cur_course_text; // "045.3" onward; "VAR" on a coastal leg; "" when none
};

// The position d miles (0 to the leg's distance) past waypoint k along the leg k to
// k + 1 (a coastal leg is taken as a rhumb line on its stored course): by great
// circle (through its vertex) for a great-circle leg, otherwise by rhumb line (Mercator on
// the spheroid, as the leg was sailed). Matches the leg's ends to 0.1' of arc and
// stays within 0.1' of the true track in between. Leaves the texts as the present
// position (cur_lat_text, cur_lon_text).
TrackPosition position_on_leg(int k, double d);

// The DR position at a time, with what it was run from.
struct DrPosition {
    TrackPosition at; // the position (texts also in cur_lat_text, cur_lon_text)
    // "TIME OF DEPARTURE", "DDHHMM NOON POSITION", "DDHHMM FIX" or "DDHHMM
    // DEPARTURE, NOT YET SAILED"; "" when unknown.
    std::string dr_basis_text;
    int base_index = 0;          // the waypoint run from
    float base_hours = 0;        // hour count of its time
    int dr_leg = 0;              // the waypoint last passed: the DR lies on dr_leg..dr_leg+1
    float dr_speed = 0;          // knots used
    std::string dr_speed_text;   // hundredths, number text without sign position, <= 5 chars
    float dist_run = 0;          // miles past waypoint dr_leg
    std::string dr_next_wp_text; // number of the waypoint ahead, <= 2 chars
};

// The DR position at DDHHMM time t, from the last known point at or before the
// current waypoint: the departure at speed(0), the latest noon position at
// pr_avg_speed (when a previous report exists), or the last typed fixed time at the
// speed made good since the fix before it. With a slow-down plan, from the fix the
// plan runs from (the last fixed time before the first slow-down waypoint) the DR
// keeps to the list's ETAs and leg speeds, as the plan has the ship run. Before the
// departure (a time earlier in the month than it, nearer before it than next
// month's time lies after the arrival) the departure point, basis "DDHHMM
// DEPARTURE, NOT YET SAILED", nothing run. Beyond the arrival it gives the
// arrival's name; on a coastal leg "???" and "VAR"; "???" with no basis when no
// position can be given (no departure ETA, two fixes at one time). Leaves the texts
// as the present position (cur_lat_text, cur_lon_text). Accuracy that of
// position_on_leg at the run distance; the run itself is exact to the
// single-precision inputs.
DrPosition dr_on_track(const std::string &t);
