// The world's coastline as the program asks it: is a position on land? Lakes and
// the land around them count as land, islands too. The backend hands one out when
// coastline data is installed (platform/os reads the GSHHG shorelines).
#pragma once

namespace platform {

// A position in signed degrees: north and east positive.
struct LatLon {
    double lat = 0;
    double lon = 0;
};

class Coastline {
  public:
    virtual ~Coastline() = default;
    virtual bool on_land(LatLon where) const = 0;
};

} // namespace platform
