// How far a condensed route strays from the detailed route it was made from: the
// largest distance of any position of the detailed track (each removed waypoint
// and the track between) from the condensed leg that replaces it, each leg on its
// own track type. Positions on the sphere of 1 mile to the minute of arc.
#pragma once

#include "data/voyage_store.h"
#include "platform/coastline.h"
#include "sailing/track_path.h"

#include <string>
#include <vector>

// Miles between the positions of the detailed track that are measured: the
// largest distance found is then within half of it of the true one.
constexpr double offset_sample_step = 0.1;

// The track of the leg from -> to as from's track type sails it: a great circle
// for "GC", a rhumb line for any other (a coastal leg taken as a straight rhumb
// line between its ends).
TrackPath leg_track(const Waypoint &from, const Waypoint &to);

// Miles of p from the nearest position of the track (its ends included).
double miles_off_track(platform::LatLon p, const TrackPath &track);

// The part of a route that counts: the legs before leg (the leg leaving waypoint
// leg) whole, and that leg up to fraction of its distance.
struct RouteWindow {
    int leg = 0;
    double fraction = 1;
};

// The part of route 0 .. last that the hours after the departure's ETA cover, the
// ETAs wrapped once by month_hours and the ship at even speed on each leg; a leg
// whose start has no ETA counts whole. Without a departure ETA, or when the
// hours reach beyond the arrival, the whole route.
RouteWindow route_window(const std::vector<Waypoint> &route, int last, float hours,
                         float month_hours);

// The largest distance in miles of the detailed route within window from the
// condensed route: condensed waypoint k is detailed waypoint kept[k] (kept rising
// from 0 to the detailed arrival), and condensed leg k, with the track type of
// condensed[k], replaces detailed legs kept[k] .. kept[k + 1] - 1.
double condensed_offset(const std::vector<Waypoint> &detailed,
                        const std::vector<Waypoint> &condensed, const std::vector<int> &kept,
                        RouteWindow window);
