#include "sailing/land_check.h"

#include "sailing/sailing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double to_rad = pi / 180;

platform::LatLon signed_position(const Waypoint &w) {
    return {w.lat_hemi == Hemisphere::south ? -w.lat_deg : double(w.lat_deg),
            w.lon_hemi == Hemisphere::west ? -w.lon_deg : double(w.lon_deg)};
}

// Longitude difference from a to b the short way, -180 to 180.
double short_way(double from, double to) {
    double d = std::fmod(to - from, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

double wrapped(double lon) {
    return lon > 180 ? lon - 360 : lon < -180 ? lon + 360 : lon;
}

using Vector = std::array<double, 3>;

Vector unit_vector(platform::LatLon p) {
    return {std::cos(p.lat * to_rad) * std::cos(p.lon * to_rad),
            std::cos(p.lat * to_rad) * std::sin(p.lon * to_rad), std::sin(p.lat * to_rad)};
}

// A track from its start (fraction 0) to its end (1), and its length in miles.
class Track {
  public:
    Track(platform::LatLon a, platform::LatLon b, bool great_circle)
        : a_(a), b_(b), great_circle_(great_circle), dlon_(short_way(a.lon, b.lon)) {
        if (great_circle_) {
            va_ = unit_vector(a);
            vb_ = unit_vector(b);
            double dot = va_[0] * vb_[0] + va_[1] * vb_[1] + va_[2] * vb_[2];
            arc_ = std::acos(std::clamp(dot, -1.0, 1.0));
            miles_ = arc_ / to_rad * 60;
        } else {
            mp_a_ = signed_parts(a.lat);
            mp_b_ = signed_parts(b.lat);
            double mid = std::cos((a.lat + b.lat) / 2 * to_rad);
            miles_ = std::hypot(b.lat - a.lat, dlon_ * mid) * 60;
        }
    }
    double miles() const { return miles_; }

    platform::LatLon at(double t) const {
        if (great_circle_) return on_arc(t);
        double lat = a_.lat + t * (b_.lat - a_.lat);
        // Along a loxodrome the longitude grows with the meridional parts; along a
        // parallel with the distance.
        double share =
            std::abs(b_.lat - a_.lat) < 1e-9 ? t : (signed_parts(lat) - mp_a_) / (mp_b_ - mp_a_);
        return {lat, wrapped(a_.lon + share * dlon_)};
    }

  private:
    static double signed_parts(double lat) {
        return lat < 0 ? -meridional_parts(-lat) : meridional_parts(lat);
    }
    platform::LatLon on_arc(double t) const {
        if (arc_ < 1e-12) return a_;
        double wa = std::sin((1 - t) * arc_) / std::sin(arc_),
               wb = std::sin(t * arc_) / std::sin(arc_);
        Vector v{wa * va_[0] + wb * vb_[0], wa * va_[1] + wb * vb_[1], wa * va_[2] + wb * vb_[2]};
        return {std::atan2(v[2], std::hypot(v[0], v[1])) / to_rad, std::atan2(v[1], v[0]) / to_rad};
    }

    platform::LatLon a_, b_;
    bool great_circle_;
    double dlon_;
    Vector va_{}, vb_{};
    double arc_ = 0, miles_ = 0, mp_a_ = 0, mp_b_ = 0;
};

} // namespace

std::optional<platform::LatLon> leg_land_crossing(const platform::Coastline &coast,
                                                  const Waypoint &from, const Waypoint &to,
                                                  TrackType track_type) {
    if (track_type == TrackType::coastal) return std::nullopt;
    const Track track(signed_position(from), signed_position(to),
                      track_type == TrackType::great_circle);
    const int steps = std::max(1, static_cast<int>(std::ceil(track.miles() / land_check_step)));
    const double step = track.miles() / steps;
    int run = 0; // positions on land in a row
    std::optional<platform::LatLon> run_start;
    for (int i = 0; i <= steps; ++i) {
        platform::LatLon p = track.at(static_cast<double>(i) / steps);
        if (!coast.on_land(p)) {
            run = 0;
            continue;
        }
        if (run++ == 0) run_start = p;
        if ((run - 1) * step > land_run_limit) return run_start;
    }
    return std::nullopt;
}

std::vector<LandLeg> land_legs(const platform::Coastline &coast,
                               const std::vector<Waypoint> &points, int last) {
    std::vector<LandLeg> crossings;
    for (int k = 0; k < last && k + 1 < static_cast<int>(points.size()); ++k)
        if (auto near = leg_land_crossing(coast, points[k], points[k + 1], points[k].track_type))
            crossings.push_back({k, *near});
    return crossings;
}

std::string land_position_text(platform::LatLon where) {
    auto digits = [](long value, size_t width) {
        std::string text = std::to_string(value);
        return std::string(width - std::min(width, text.size()), '0') + text;
    };
    auto part = [&digits](double value, size_t width, char plus, char minus) {
        long minutes = std::lround(std::abs(value) * 60);
        return digits(minutes / 60, width) + "-" + digits(minutes % 60, 2) + " " +
               (value < 0 ? minus : plus);
    };
    return part(where.lat, 2, 'N', 'S') + " " + part(where.lon, 3, 'E', 'W');
}

std::string land_note(int leg, platform::LatLon where) {
    return "Leg " + std::to_string(leg) + " crosses land near " + land_position_text(where);
}
