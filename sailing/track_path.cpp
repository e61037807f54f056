/*
 * Turns a leg between two signed positions into a length and a point at any fraction of it. The
 * constructor does the work once per leg: end vectors and the arc between them for a great circle,
 * meridional parts of both ends for a rhumb line. Later position queries only interpolate between
 * these stored values.
 */
#include "sailing/track_path.h"

#include "sailing/sailing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double to_rad = pi / 180;

// Longitude difference from a to b the short way, -180 to 180.
double short_way(double from, double to) {
    double d = std::fmod(to - from, 360.0);
    // The remainder keeps the sign of the difference, so both corrections are needed: from 170 to
    // -170 gives -340, then 20.
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

double wrapped(double lon) {
    return lon > 180 ? lon - 360 : lon < -180 ? lon + 360 : lon;
}

std::array<double, 3> unit_vector(platform::LatLon p) {
    return {std::cos(p.lat * to_rad) * std::cos(p.lon * to_rad),
            std::cos(p.lat * to_rad) * std::sin(p.lon * to_rad), std::sin(p.lat * to_rad)};
}

double arc_between(const std::array<double, 3> &a, const std::array<double, 3> &b) {
    double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    // Rounding can push the product for coinciding directions just past 1, where acos gives NaN.
    return std::acos(std::clamp(dot, -1.0, 1.0));
}

} // namespace

platform::LatLon signed_position(const Position &p) {
    return {p.lat_hemi == Hemisphere::south ? -p.lat_deg : double(p.lat_deg),
            p.lon_hemi == Hemisphere::west ? -p.lon_deg : double(p.lon_deg)};
}

double sphere_miles(platform::LatLon a, platform::LatLon b) {
    // The haversine form keeps its precision for positions a few yards apart.
    double dlat = (b.lat - a.lat) * to_rad, dlon = (b.lon - a.lon) * to_rad;
    double h = std::pow(std::sin(dlat / 2), 2) + std::cos(a.lat * to_rad) *
                                                     std::cos(b.lat * to_rad) *
                                                     std::pow(std::sin(dlon / 2), 2);
    return 2 * std::asin(std::min(1.0, std::sqrt(h))) / to_rad * 60;
}

TrackPath::TrackPath(platform::LatLon a, platform::LatLon b, bool great_circle)
    : a_(a), b_(b), great_circle_(great_circle), dlon_(short_way(a.lon, b.lon)) {
    if (great_circle_) {
        va_ = unit_vector(a);
        vb_ = unit_vector(b);
        arc_ = arc_between(va_, vb_);
        miles_ = arc_ / to_rad * 60;
    } else {
        mp_a_ = signed_parts(a.lat);
        mp_b_ = signed_parts(b.lat);
        double mid = std::cos((a.lat + b.lat) / 2 * to_rad);
        // Longitude shrinks by the cosine of the middle latitude: 10 degrees along 60 N is 5
        // degrees of arc, 300 miles.
        miles_ = std::hypot(b.lat - a.lat, dlon_ * mid) * 60;
    }
}

platform::LatLon TrackPath::at(double t) const {
    if (great_circle_) return on_arc(t);
    // On a constant course latitude changes evenly with distance, so t applies to it directly.
    double lat = a_.lat + t * (b_.lat - a_.lat);
    // Along a loxodrome the longitude grows with the meridional parts; along a
    // parallel with the distance.
    double share =
        std::abs(b_.lat - a_.lat) < 1e-9 ? t : (signed_parts(lat) - mp_a_) / (mp_b_ - mp_a_);
    return {lat, wrapped(a_.lon + share * dlon_)};
}

double TrackPath::signed_parts(double lat) {
    // Mirrored for south, so that differences stay correct across the equator.
    return lat < 0 ? -meridional_parts(-lat) : meridional_parts(lat);
}

platform::LatLon TrackPath::on_arc(double t) const {
    // Coinciding ends would divide by the sine of zero below.
    if (arc_ < 1e-12) return a_;
    // These weights keep the blend at unit length and advance the angle evenly with t.
    double wa = std::sin((1 - t) * arc_) / std::sin(arc_), wb = std::sin(t * arc_) / std::sin(arc_);
    Vector v{wa * va_[0] + wb * vb_[0], wa * va_[1] + wb * vb_[1], wa * va_[2] + wb * vb_[2]};
    return {std::atan2(v[2], std::hypot(v[0], v[1])) / to_rad, std::atan2(v[1], v[0]) / to_rad};
}
