#include "nav/sailing.h"

#include "nav/text_forms.h"

#include <algorithm>
#include <cmath>
#include <string_view>

LegWorkingSet leg_work;
std::string cur_lat_text;
std::string cur_lon_text;

namespace {

// Letters and track types compared in place: they are a character or two, and the
// library comparison of strings is a call for each.
bool same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

std::string other_longitude_letter(const std::string &letter) {
    return same(letter, "E") ? "W" : "E";
}

std::string other_latitude_letter(const std::string &letter) {
    return same(letter, "N") ? "S" : "N";
}

double fold_dlo(double dlo) {
    return dlo <= 180 ? dlo : 360 - dlo;
}

// Arc in radians whose cosine is x, 0 to pi; x slightly past +-1 by rounding counts as
// +-1. A negative x is the far side of a quarter circle: pi_s less the near-side arc.
double arc_of_cosine(double x) {
    double ax = std::fabs(x);
    if (ax == 0) return pi_s / 2.0;
    double near_arc = std::atan(std::sqrt(std::max(0.0, 1 - ax * ax)) / ax);
    return x > 0 ? near_arc : pi_s - near_arc;
}

// East-west sense of the leg: "E" or "W".
std::string leg_sense() {
    const LegWorkingSet &w = leg_work;
    if (!same(w.lon2_hemi, w.lon1_hemi))
        return w.dlo <= 180 ? w.lon2_hemi : other_longitude_letter(w.lon2_hemi);
    return w.lon2 > w.lon1 ? w.lon2_hemi : other_longitude_letter(w.lon2_hemi);
}

float meridian_course() {
    const LegWorkingSet &w = leg_work;
    bool poleward = w.lat2_rel >= w.lat1;
    bool north = !same(w.lat1_hemi, "S");
    return poleward == north ? 0.0f : 180.0f;
}

void rhumb_line_distance() {
    LegWorkingSet &w = leg_work;
    double dlo_min = 60 * w.dlo_short;
    double mp1 = meridional_parts(w.lat1);
    double mp2 = meridional_parts(std::fabs(w.lat2_rel));
    if (w.lat2_rel < 0) mp2 = -mp2;
    double dmp = std::fabs(mp2 - mp1);
    // Equal latitudes (or a difference below the resolution of the meridional parts):
    // parallel sailing.
    if (w.lat2_rel - w.lat1 == 0 || dmp == 0) {
        w.course_angle = 90;
        w.distance = static_cast<float>(std::cos(rad * w.lat1) * dlo_min);
        return;
    }
    double dlat_min = std::fabs(w.lat2_rel - w.lat1) * 60;
    double r = dlo_min / dmp;
    if (std::fabs(r) < near_east_west) {
        float ang = static_cast<float>(std::atan(r));
        w.distance = static_cast<float>(dlat_min / std::cos(ang));
        w.course_angle = static_cast<float>(ang * deg);
    } else {
        w.course_angle = static_cast<float>(90 - std::atan(dmp / dlo_min) * deg);
        double departure = std::cos(rad * std::fabs((w.lat2_rel + w.lat1) * 0.5)) * dlo_min;
        w.distance = static_cast<float>(std::sqrt(departure * departure + dlat_min * dlat_min));
    }
    if (mp1 > mp2) w.course_angle = 180 - w.course_angle;
}

// Westward longitude on a 0-360 scale (single): "W" as it is, "E" as 360 less it.
float westward_scale(double lon, const std::string &letter) {
    return same(letter, "W") ? static_cast<float>(lon) : 360 - static_cast<float>(lon);
}

// The vertex longitude dlo_v degrees from the start, in the direction of the leg.
Longitude vertex_longitude(double dlo_v) {
    const LegWorkingSet &w = leg_work;
    float a = westward_scale(w.lon1, w.lon1_hemi);
    float b = westward_scale(w.lon2, w.lon2_hemi);
    bool westward = b > a;
    if (std::fabs(a - b) >= 180) westward = !westward;
    bool add = (same(w.lon1_hemi, "W") && westward) || (same(w.lon1_hemi, "E") && !westward);
    return normalise_longitude(add ? w.lon1 + dlo_v : w.lon1 - dlo_v, w.lon1_hemi);
}

} // namespace

double meridional_parts(double lat) {
    if (lat == 0) return 0;
    double s = std::sin(rad * lat);
    double correction = 23.268932 * s + static_cast<double>(0.0525f) * std::pow(s, 3) +
                        static_cast<double>(0.000213f) * std::pow(s, 5);
    return 7915.704468 * std::log(std::tan(rad * (0.5 * lat + 45))) / ln10 - correction;
}

void set_leg_end(double lat2, const std::string &lat2_hemi, double lon2,
                 const std::string &lon2_hemi) {
    leg_work.lat2 = lat2;
    leg_work.lat2_hemi = lat2_hemi;
    leg_work.lon2 = lon2;
    leg_work.lon2_hemi = lon2_hemi;
    leg_work.lat2_rel = lat2;
    leg_work.lon2_rel = lon2;
}

void set_leg_start(const Waypoint &start) {
    leg_work.lat1 = start.lat_deg;
    leg_work.lon1 = start.lon_deg;
    leg_work.lat1_hemi = start.lat_hemi;
    leg_work.lon1_hemi = start.lon_hemi;
    leg_work.track = start.track_type;
}

void relate_leg_end() {
    LegWorkingSet &w = leg_work;
    if (!same(w.lon2_hemi, w.lon1_hemi)) w.lon2_rel = -w.lon2_rel;
    if (!same(w.lat2_hemi, w.lat1_hemi)) w.lat2_rel = -w.lat2_rel;
    w.dlo = std::fabs(w.lon2_rel - w.lon1);
}

void leg_distance() {
    LegWorkingSet &w = leg_work;
    if (w.dlo == 0) {
        w.dlo_short = 0;
        w.course_angle = 0;
        w.distance = static_cast<float>(std::fabs(w.lat2_rel - w.lat1) * 60);
        return;
    }
    w.dlo_short = fold_dlo(w.dlo);
    if (same(w.track, "GC")) {
        // The cosine is even: lat2_rel serves for lat2, so a caller may set only lat2_rel.
        double x =
            std::sin(rad * w.lat1) * std::sin(rad * w.lat2_rel) +
            std::cos(rad * w.lat1) * std::cos(rad * w.lat2_rel) * std::cos(rad * w.dlo_short);
        w.distance = static_cast<float>(arc_of_cosine(x) * deg * 60);
        return;
    }
    rhumb_line_distance();
}

void sail_leg(const Waypoint &start) {
    set_leg_start(start);
    relate_leg_end();
    leg_distance();
}

float gc_course_angle() {
    const LegWorkingSet &w = leg_work;
    double l1 = rad * w.lat1;
    double l2 = rad * static_cast<float>(w.lat2_rel);
    double d = rad * w.dlo_short;
    double numerator = std::sin(d);
    double denominator = std::tan(l2) * std::cos(l1) - std::sin(l1) * std::cos(d);
    if (numerator == 0) return 0;
    if (denominator == 0) return pi_s / 2;
    return static_cast<float>(std::atan(numerator / denominator));
}

std::string true_course() {
    LegWorkingSet &w = leg_work;
    bool north = !same(w.lat1_hemi, "S");
    if (w.dlo == 0) {
        w.true_course = meridian_course();
    } else if (same(leg_sense(), "E")) {
        w.true_course = north ? w.course_angle : 180 - w.course_angle;
    } else {
        w.true_course = north ? 360 - w.course_angle : 180 + w.course_angle;
    }
    std::string text = tenths_text(w.true_course, 3, '0');
    w.course_text = text;
    return text;
}

void sail_waypoint_leg(const Waypoint &start, const Waypoint &end) {
    set_leg_end(end.lat_deg, end.lat_hemi, end.lon_deg, end.lon_hemi);
    sail_leg(start);
    if (same(leg_work.track, "GC")) {
        float angle = static_cast<float>(gc_course_angle() * deg);
        leg_work.course_angle = angle < 0 ? angle + 180 : angle;
    }
    true_course();
}

Longitude normalise_longitude(double v, const std::string &letter) {
    if (v > 180) return {360 - v, other_longitude_letter(letter)};
    if (v > 0) return {v, letter};
    return {std::fabs(v), other_longitude_letter(letter)};
}

GcVertex gc_vertex() {
    LegWorkingSet &w = leg_work;
    w.dlo_short = fold_dlo(w.dlo);
    GcVertex v;
    if (w.lat1 == 0 && w.lat2_rel == 0) {
        // The equator itself has no highest point: the vertex is the start.
        v.c0 = pi_s / 2.0;
        v.lon = normalise_longitude(w.lon1, w.lon1_hemi);
        return v;
    }
    v.c0 = gc_course_angle();
    if (v.c0 < 0) v.c0 += pi_s;
    double cos_v = std::cos(rad * w.lat1) * std::sin(v.c0);
    v.sin_v = std::sqrt(1 - cos_v * cos_v);
    if (cos_v == 0) {
        // A meridian: the circle runs over the pole, taken on the start's meridian.
        v.latitude = pi_s / 2.0;
        v.sin_v = 1;
        v.k = std::cos(v.c0);
        v.dlo_v = 0;
        v.lon = normalise_longitude(w.lon1, w.lon1_hemi);
        return v;
    }
    v.latitude = std::atan(v.sin_v / cos_v);
    v.k = v.sin_v == 0 ? 0 : std::cos(v.c0) / v.sin_v;
    // |k| reaches 1 from a start on the equator, a node: the vertex lies 90 degrees on.
    double k_rest = 1 - v.k * v.k;
    v.dlo_v = k_rest > 0 ? std::atan(v.k / std::sqrt(k_rest)) * deg
                         : std::copysign(pi_s / 2.0, v.k) * deg;
    v.lon = vertex_longitude(v.dlo_v);
    return v;
}

DrTexts format_dr_position(double lat_r, const std::string &start_letter, double lon,
                           const std::string &lon_letter) {
    DrTexts t;
    float x = static_cast<float>(std::fabs(deg * lat_r));
    t.lat_part = format_position(x, 2);
    std::string letter = lat_r > 0 ? start_letter : other_latitude_letter(start_letter);
    t.lat_text = t.lat_part + " " + letter;
    t.lon_text = format_position(static_cast<float>(lon), 3) + " " + lon_letter;
    leg_work.lat1_hemi = letter;
    cur_lat_text = t.lat_text;
    cur_lon_text = t.lon_text;
    return t;
}
