#include "sailing/sailing.h"

#include "sailing/text_forms.h"

#include <algorithm>
#include <cmath>

namespace {

// Arc in radians whose cosine is x, 0 to pi; x slightly past +-1 by rounding counts as
// +-1. A negative x is the far side of a quarter circle: pi_s less the near-side arc.
double arc_of_cosine(double x) {
    double ax = std::fabs(x);
    if (ax == 0) return pi_s / 2.0;
    double near_arc = std::atan(std::sqrt(std::max(0.0, 1 - ax * ax)) / ax);
    return x > 0 ? near_arc : pi_s - near_arc;
}

// East-west sense of the leg: east, or west (or other, read as west).
Hemisphere leg_sense(const LegGeometry &g) {
    if (g.lon2_hemi != g.lon1_hemi)
        return g.dlo <= 180 ? g.lon2_hemi : other_longitude(g.lon2_hemi);
    return g.lon2 > g.lon1 ? g.lon2_hemi : other_longitude(g.lon2_hemi);
}

float meridian_course(const LegGeometry &g) {
    bool poleward = g.lat2_rel >= g.lat1;
    bool north = g.lat1_hemi != Hemisphere::south;
    return poleward == north ? 0.0f : 180.0f;
}

LegCourse rhumb_line_distance(const LegGeometry &g) {
    LegCourse leg;
    double dlo_min = minutes_per_degree * g.dlo_short();
    double mp1 = meridional_parts(g.lat1);
    double mp2 = meridional_parts(std::fabs(g.lat2_rel));
    if (g.lat2_rel < 0) mp2 = -mp2;
    double dmp = std::fabs(mp2 - mp1);
    // Equal latitudes (or a difference below the resolution of the meridional parts):
    // parallel sailing.
    if (g.lat2_rel - g.lat1 == 0 || dmp == 0) {
        leg.course_angle = 90;
        leg.distance = static_cast<float>(std::cos(rad * g.lat1) * dlo_min);
        return leg;
    }
    double dlat_min = std::fabs(g.lat2_rel - g.lat1) * minutes_per_degree;
    double r = dlo_min / dmp;
    if (std::fabs(r) < near_east_west) {
        float ang = static_cast<float>(std::atan(r));
        leg.distance = static_cast<float>(dlat_min / std::cos(ang));
        leg.course_angle = static_cast<float>(ang * deg);
    } else {
        leg.course_angle = static_cast<float>(90 - std::atan(dmp / dlo_min) * deg);
        double departure = std::cos(rad * std::fabs((g.lat2_rel + g.lat1) * 0.5)) * dlo_min;
        leg.distance = static_cast<float>(std::sqrt(departure * departure + dlat_min * dlat_min));
    }
    if (mp1 > mp2) leg.course_angle = 180 - leg.course_angle;
    return leg;
}

// Westward longitude on a 0-360 scale (single): west as it is, east (or other)
// as 360 less it.
float westward_scale(double lon, Hemisphere hemisphere) {
    return hemisphere == Hemisphere::west ? static_cast<float>(lon) : 360 - static_cast<float>(lon);
}

// The vertex longitude dlo_v degrees from the start, in the direction of the leg.
Longitude vertex_longitude(const LegGeometry &g, double dlo_v) {
    float a = westward_scale(g.lon1, g.lon1_hemi);
    float b = westward_scale(g.lon2, g.lon2_hemi);
    bool westward = b > a;
    if (std::fabs(a - b) >= 180) westward = !westward;
    bool add = (g.lon1_hemi == Hemisphere::west && westward) ||
               (g.lon1_hemi == Hemisphere::east && !westward);
    return normalise_longitude(add ? g.lon1 + dlo_v : g.lon1 - dlo_v, g.lon1_hemi);
}

} // namespace

double meridional_parts(double lat) {
    if (lat == 0) return 0;
    double s = std::sin(rad * lat);
    double correction =
        mp_sin_term * s + mp_sin3_term * std::pow(s, 3) + mp_sin5_term * std::pow(s, 5);
    return mp_log10_scale * std::log(std::tan(rad * (0.5 * lat + 45))) / ln10 - correction;
}

Hemisphere other_longitude(Hemisphere h) {
    return h == Hemisphere::east ? Hemisphere::west : Hemisphere::east;
}

Hemisphere other_latitude(Hemisphere h) {
    return h == Hemisphere::north ? Hemisphere::south : Hemisphere::north;
}

GeoPoint point_of(const Position &p) {
    return {p.lat_deg, p.lat_hemi, p.lon_deg, p.lon_hemi};
}

LegGeometry relate_leg(const GeoPoint &start, const GeoPoint &end) {
    LegGeometry g;
    g.lat1 = start.lat;
    g.lon1 = start.lon;
    g.lat1_hemi = start.lat_hemi;
    g.lon1_hemi = start.lon_hemi;
    g.lat2 = g.lat2_rel = end.lat;
    g.lon2 = g.lon2_rel = end.lon;
    g.lat2_hemi = end.lat_hemi;
    g.lon2_hemi = end.lon_hemi;
    if (g.lon2_hemi != g.lon1_hemi) g.lon2_rel = -g.lon2_rel;
    if (g.lat2_hemi != g.lat1_hemi) g.lat2_rel = -g.lat2_rel;
    g.dlo = std::fabs(g.lon2_rel - g.lon1);
    return g;
}

LegCourse leg_distance(const LegGeometry &g, TrackType track) {
    if (g.dlo == 0)
        return {0, static_cast<float>(std::fabs(g.lat2_rel - g.lat1) * minutes_per_degree)};
    if (track != TrackType::great_circle) return rhumb_line_distance(g);
    // The cosine is even: lat2_rel serves for lat2, so a caller may set only lat2_rel.
    double x = std::sin(rad * g.lat1) * std::sin(rad * g.lat2_rel) +
               std::cos(rad * g.lat1) * std::cos(rad * g.lat2_rel) * std::cos(rad * g.dlo_short());
    return {0, static_cast<float>(arc_of_cosine(x) * deg * minutes_per_degree)};
}

float gc_course_angle(const LegGeometry &g) {
    double l1 = rad * g.lat1;
    double l2 = rad * static_cast<float>(g.lat2_rel);
    double d = rad * g.dlo_short();
    double numerator = std::sin(d);
    double denominator = std::tan(l2) * std::cos(l1) - std::sin(l1) * std::cos(d);
    if (numerator == 0) return 0;
    if (denominator == 0) return pi_s / 2;
    return static_cast<float>(std::atan(numerator / denominator));
}

float gc_course_degrees(const LegGeometry &g) {
    float angle = static_cast<float>(gc_course_angle(g) * deg);
    return angle < 0 ? angle + 180 : angle;
}

float true_course(const LegGeometry &g, float course_angle) {
    bool north = g.lat1_hemi != Hemisphere::south;
    if (g.dlo == 0) return meridian_course(g);
    if (leg_sense(g) == Hemisphere::east) return north ? course_angle : 180 - course_angle;
    return north ? 360 - course_angle : 180 + course_angle;
}

std::string course_text(float true_course) {
    return tenths_text(true_course, 3, '0');
}

SailedLeg sail_waypoint_leg(const Waypoint &start, const Waypoint &end) {
    SailedLeg leg;
    leg.geometry = relate_leg(point_of(start), point_of(end));
    LegCourse course = leg_distance(leg.geometry, start.track_type);
    leg.distance = course.distance;
    // Every track but a rhumb line takes its course from the great circle.
    leg.course_angle = start.track_type == TrackType::rhumb_line ? course.course_angle
                                                                 : gc_course_degrees(leg.geometry);
    leg.true_course = true_course(leg.geometry, leg.course_angle);
    leg.course_text = course_text(leg.true_course);
    return leg;
}

Longitude normalise_longitude(double v, Hemisphere letter) {
    if (v > 180) return {360 - v, other_longitude(letter)};
    if (v > 0) return {v, letter};
    return {std::fabs(v), other_longitude(letter)};
}

GcVertex gc_vertex(const LegGeometry &g) {
    GcVertex v;
    if (g.lat1 == 0 && g.lat2_rel == 0) {
        // The equator itself has no highest point: the vertex is the start.
        v.c0 = pi_s / 2.0;
        v.lon = normalise_longitude(g.lon1, g.lon1_hemi);
        return v;
    }
    v.c0 = gc_course_angle(g);
    if (v.c0 < 0) v.c0 += pi_s;
    double cos_v = std::cos(rad * g.lat1) * std::sin(v.c0);
    v.sin_v = std::sqrt(1 - cos_v * cos_v);
    if (cos_v == 0) {
        // A meridian: the circle runs over the pole, taken on the start's meridian.
        v.latitude = pi_s / 2.0;
        v.sin_v = 1;
        v.k = std::cos(v.c0);
        v.dlo_v = 0;
        v.lon = normalise_longitude(g.lon1, g.lon1_hemi);
        return v;
    }
    v.latitude = std::atan(v.sin_v / cos_v);
    v.k = v.sin_v == 0 ? 0 : std::cos(v.c0) / v.sin_v;
    // |k| reaches 1 from a start on the equator, a node: the vertex lies 90 degrees on.
    double k_rest = 1 - v.k * v.k;
    v.dlo_v = k_rest > 0 ? std::atan(v.k / std::sqrt(k_rest)) * deg
                         : std::copysign(pi_s / 2.0, v.k) * deg;
    v.lon = vertex_longitude(g, v.dlo_v);
    return v;
}

DrTexts format_dr_position(double lat_r, Hemisphere start_letter, double lon,
                           Hemisphere lon_letter) {
    DrTexts t;
    float x = static_cast<float>(std::fabs(deg * lat_r));
    t.lat_part = format_position(x, 2);
    t.lat_letter = lat_r > 0 ? start_letter : other_latitude(start_letter);
    t.lat_text = t.lat_part + " " + hemisphere_letter(t.lat_letter);
    t.lon_text = format_position(static_cast<float>(lon), 3) + " " + hemisphere_letter(lon_letter);
    return t;
}
