// A leg followed along its own track: a great circle on its arc, a rhumb line on
// its loxodrome (the longitude growing with the meridional parts of the spheroid,
// or with the distance along a parallel). Positions are signed degrees, north and
// east positive; a fraction of the leg is a fraction of its distance.
#pragma once

#include "data/voyage_store.h"
#include "platform/coastline.h"

#include <array>

// A stored position in signed degrees.
platform::LatLon signed_position(const Position &p);

// Miles between two positions on the great circle through them (1' of arc = 1 mile).
double sphere_miles(platform::LatLon a, platform::LatLon b);

class TrackPath {
  public:
    TrackPath(platform::LatLon a, platform::LatLon b, bool great_circle);
    // Length of the track in miles.
    double miles() const { return miles_; }
    // The position a fraction t of the way from the start (0) to the end (1).
    platform::LatLon at(double t) const;

  private:
    using Vector = std::array<double, 3>;
    static double signed_parts(double lat);
    platform::LatLon on_arc(double t) const;

    platform::LatLon a_, b_;
    bool great_circle_;
    double dlon_;
    Vector va_{}, vb_{};
    double arc_ = 0, miles_ = 0, mp_a_ = 0, mp_b_ = 0;
};
