// The check of a leg against the world's coastline: the leg is followed along its
// own track (a great circle on its arc, a rhumb line on its loxodrome) in steps of
// a tenth of a mile, and crosses land where it runs on land for more than a mile
// without a break, so that a leg hugging the shore within the shoreline's
// accuracy does not count.
#pragma once

#include "data/voyage_store.h"
#include "platform/coastline.h"

#include <optional>
#include <string>
#include <vector>

constexpr double land_check_step = 0.1; // miles between the positions tested
constexpr double land_run_limit = 1.0;  // miles on land that make a crossing

// Where a leg first runs onto land for more than the limit; nullopt when it
// does not. A coastal leg is never checked.
std::optional<platform::LatLon> leg_land_crossing(const platform::Coastline &coast,
                                                  const Waypoint &from, const Waypoint &to,
                                                  TrackType track_type);

// A leg that crosses land: the waypoint it leaves and where it first runs on land.
struct LandLeg {
    int leg = 0;
    platform::LatLon near;
};
// Every leg of waypoints 0 .. last (each leg with the track type of its start).
std::vector<LandLeg> land_legs(const platform::Coastline &coast,
                               const std::vector<Waypoint> &points, int last);

// "47-30 N 055-00 W": a crossing position in whole minutes.
std::string land_position_text(platform::LatLon where);

// "Leg 3 crosses land near 47-30 N 055-00 W": the leg that leaves waypoint leg.
std::string land_note(int leg, platform::LatLon where);

// Said once when no coastline data is installed.
constexpr const char *no_coastline_data = "no coastline data";
