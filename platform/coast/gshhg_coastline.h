// The GSHHG shorelines (Global Self-consistent Hierarchical High-resolution
// Geography) from their binned netCDF file, as GMT installs them: the world in bins
// of whole degrees, each bin with the levels of its corners (0 sea, 1 land, 2 lake,
// ...) and the pieces of shoreline inside it. A position is on land when the
// shorelines of land (level 1) crossed between a corner of its bin and itself
// change the corner's side an odd number of times.
#pragma once

#include "platform/coastline.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::coast {

// The intermediate resolution (about 0.2 km) of Debian's gmt-gshhg packages.
constexpr const char *gshhg_intermediate = "/usr/share/gmt-gshhg/binned_GSHHS_i.nc";

class GshhgCoastline : public Coastline {
  public:
    // nullptr when the file is missing or not a binned GSHHG file.
    static std::unique_ptr<GshhgCoastline> load(const std::string &path);
    // The intermediate resolution, as the programs use it.
    static std::unique_ptr<Coastline> load_intermediate() { return load(gshhg_intermediate); }
    bool on_land(LatLon where) const override;

  private:
    struct Edge {
        float x1, y1, x2, y2; // bin units, 0 to 65535 from the south-west corner
    };
    struct Bin {
        bool corner_land[4] = {}; // south-west, south-east, north-east, north-west
        std::vector<Edge> edges;  // the land shoreline's edges inside the bin
    };
    int bin_minutes_ = 0;
    int bins_across_ = 0;
    int bins_down_ = 0;
    std::vector<Bin> bins_; // row by row from the north, columns east from 0 degrees
};

} // namespace platform::coast
