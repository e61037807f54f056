// The ship's own position as the program asks it: the latest fix of the GPS
// receiver and the fixes of the last half hour. The backend hands them out when a
// receiver is there (platform/gps reads them from gpsd).
#pragma once

#include "platform/coastline.h"
#include "platform/date_time.h"

#include <optional>
#include <vector>

namespace platform {

// What the receiver says of its fix.
enum class GpsMode { not_seen, no_fix, fix_2d, fix_3d };

struct GpsFix {
    DateTime time; // UTC of the fix, whole seconds
    GpsMode mode = GpsMode::not_seen;
    LatLon where;                 // signed degrees, valid with a 2-D or 3-D mode
    std::optional<double> course; // over ground, degrees true
    std::optional<double> speed;  // over ground, knots
    double age_seconds = 0;       // since the fix came in
    bool has_position() const { return mode == GpsMode::fix_2d || mode == GpsMode::fix_3d; }
};

// The fixes held at most, and for how long (seconds of fix time before the latest).
constexpr int gps_history_seconds = 30 * 60;

class GpsReceiver {
  public:
    virtual ~GpsReceiver() = default;
    // The latest report of the receiver, with or without a position; nullopt before any.
    virtual std::optional<GpsFix> latest() const = 0;
    // The fixes with a position of the last gps_history_seconds, oldest first; a
    // fix whose time runs back, or more than an hour on, starts it anew.
    virtual std::vector<GpsFix> history() const = 0;
};

} // namespace platform
