// The voyage builder of the tests: waypoints at signed positions (degrees, north
// and east positive) in the four forms position entry stores, a track type and a
// speed for the legs that follow, then the whole voyage put in the voyage store.
#pragma once

#include "platform/coastline.h"
#include "voyagefile/voyage_file.h"

#include <string>
#include <vector>

namespace test {

// The position miles along the rhumb line of course (degrees) from p (signed
// degrees, northern latitudes), by the meridional parts; along a parallel by the
// cosine of its latitude.
platform::LatLon rhumb_from(platform::LatLon p, double course, double miles);

class VoyageBuilder {
  public:
    // The next waypoint; the leg from it takes the track and speed last given.
    VoyageBuilder &at(double lat, double lon, const std::string &label = "");
    // The next waypoint miles along the rhumb line of course from the last one.
    VoyageBuilder &sail(double course, double miles, const std::string &label = "");
    // Track type ("RL", "GC", "CO"; "RL" at first) and speed (knots, 0 at first)
    // of the legs from the waypoints added after; the arrival point keeps neither.
    VoyageBuilder &track(const std::string &type);
    VoyageBuilder &speed(float knots);
    VoyageBuilder &names(const std::string &departure, const std::string &arrival);
    // The arrival's time zone ("+5", "-9").
    VoyageBuilder &zone(const std::string &arrival_zone);
    // The departure's fixed time (DDHHMM) and month.
    VoyageBuilder &departs(const std::string &ddhhmm, const std::string &month);

    // The voyage as a file holds it; wp_count is the last waypoint.
    VoyageData data() const;
    // Empties the store and puts the voyage in it.
    void put() const;

  private:
    struct Point {
        double lat, lon;
        std::string label, track;
        float speed;
    };
    std::vector<Point> points_;
    std::string track_ = "RL";
    float speed_ = 0;
    std::string dep_name_, arr_name_, arr_zone_, dep_time_, dep_month_;
};

// The voyage as the earlier release wrote it: "." for every empty text.
std::string old_release_text(VoyageData data);

} // namespace test
