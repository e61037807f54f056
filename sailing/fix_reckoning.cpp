/*
 * Compares positions on a sphere, keeping no state between calls. Longitude differences are first
 * taken the short way round, then become a course and distance by rhumb line or great circle; leg
 * offsets, current, speed made good and coastal progress are built on those results.
 */
#include "sailing/fix_reckoning.h"

#include "sailing/track_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fix_reckoning {

namespace {

constexpr double to_rad = std::numbers::pi / 180;
constexpr double earth_miles = 10800 / std::numbers::pi; // radius: 1' of arc = 1 mile

double wrapped_difference(double lon_from, double lon_to) {
    // Adding 540 keeps the fmod argument positive for longitudes within 180 either way: from 170
    // to -170 gives 200, less 180, so 20 degrees east.
    double d = std::fmod(lon_to - lon_from + 540.0, 360.0) - 180.0;
    return d * to_rad;
}

double course_of(double east, double north) {
    const double c = std::atan2(east, north) / to_rad;
    return c < 0 ? c + 360 : c;
}

} // namespace

CourseDistance rhumb_line(LatLon a, LatLon b) {
    const double phi1 = a.lat * to_rad, phi2 = b.lat * to_rad;
    const double dphi = phi2 - phi1;
    const double dlon = wrapped_difference(a.lon, b.lon);
    const double dpsi = std::log(std::tan(std::numbers::pi / 4 + phi2 / 2) /
                                 std::tan(std::numbers::pi / 4 + phi1 / 2));
    // Along a parallel dphi and dpsi both vanish, so their quotient is replaced by its limit, the
    // cosine of the latitude: at 60 degrees a degree of longitude measures 30 miles.
    const double q = std::abs(dpsi) > 1e-12 ? dphi / dpsi : std::cos(phi1);
    return {course_of(dlon, dpsi), std::hypot(dphi, q * dlon) * earth_miles};
}

CourseDistance great_circle(LatLon a, LatLon b) {
    const double phi1 = a.lat * to_rad, phi2 = b.lat * to_rad;
    const double dlon = wrapped_difference(a.lon, b.lon);
    const double east = std::sin(dlon) * std::cos(phi2);
    const double north =
        std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dlon);
    return {course_of(east, north), sphere_miles(a, b)};
}

CourseDistance sailed(LatLon a, LatLon b, bool great_circle_leg) {
    return great_circle_leg ? great_circle(a, b) : rhumb_line(a, b);
}

LegOffset leg_offset(LatLon from, LatLon to, LatLon at, bool great_circle_leg) {
    const CourseDistance leg = sailed(from, to, great_circle_leg);
    const CourseDistance off = sailed(from, at, great_circle_leg);
    const double angle = (off.course - leg.course) * to_rad;
    if (!great_circle_leg) return {off.distance * std::sin(angle), off.distance * std::cos(angle)};
    const double arc = off.distance / earth_miles;
    const double cross = std::asin(std::sin(arc) * std::sin(angle));
    // In the right-angled spherical triangle cos(arc) = cos(cross) * cos(along). The clamp keeps a
    // rounded quotient within the domain of acos, which loses the sign; cos(angle) restores it
    // below, negative behind from.
    const double along = std::acos(std::clamp(std::cos(arc) / std::cos(cross), -1.0, 1.0));
    return {cross * earth_miles, std::copysign(along * earth_miles, std::cos(angle))};
}

SetDrift set_and_drift(LatLon dr, LatLon fix, double hours) {
    if (hours <= 0) return {};
    const CourseDistance current = rhumb_line(dr, fix);
    return {current.distance > 0 ? current.course : 0, current.distance / hours};
}

MadeGood made_good(LatLon from, LatLon to, double hours) {
    const CourseDistance run = rhumb_line(from, to);
    return {run.course, run.distance, hours > 0 ? run.distance / hours : 0};
}

double coastal_distance_along(LatLon from, LatLon to, LatLon at, double coastal_length) {
    const double chord = rhumb_line(from, to).distance;
    if (chord <= 0) return 0;
    const double along = leg_offset(from, to, at, false).along;
    // With a chord of 40 miles, a foot 10 miles along and a coastal length of 60, the result is
    // 15.
    return std::clamp(along / chord * coastal_length, 0.0, coastal_length);
}

} // namespace fix_reckoning
