#include "sailing/gc_track.h"

#include "sailing/text_forms.h"

#include <cmath>

namespace {

// Ends less than half a tenth of a minute of longitude apart (the resolution of a
// typed position) are on one meridian; so are ends that far from 180 degrees apart
// on the two halves of one meridian circle.
constexpr double one_meridian = 0.05 / 60;

std::string meridian_text(float meridian, Hemisphere letter) {
    std::string degrees = number_text(meridian).substr(1, 3);
    return std::string(3 - degrees.size(), ' ') + degrees + "-00.0 " + hemisphere_letter(letter);
}

// The meridian (magnitude, letter) is w's own; 0 and 180 degrees are one meridian
// whichever their letter.
bool on_meridian_of(const Waypoint &w, float meridian, Hemisphere letter) {
    return w.lon_deg == meridian && (w.lon_hemi == letter || meridian == 0 || meridian == 180);
}

// The point of latitude lat (magnitude, degrees) and letter hemi on the meridian
// (magnitude 0 to 180, letter), with its texts.
GcPoint meridian_point(float lat, Hemisphere hemi, float meridian, Hemisphere letter) {
    GcPoint p;
    p.lat = lat;
    p.lat_hemi = hemi;
    p.lat_text = format_position(p.lat, 2) + " " + hemisphere_letter(p.lat_hemi);
    p.lon = meridian;
    p.lon_hemi = letter;
    p.lon_text = meridian_text(meridian, letter);
    return p;
}

// The point on an end's own meridian is that end.
GcPoint end_point(const Waypoint &w, float meridian, Hemisphere letter) {
    return meridian_point(w.lat_deg, w.lat_hemi, meridian, letter);
}

// Longitude east of Greenwich, -180 to 180.
double east_longitude(double lon, Hemisphere letter) {
    return letter == Hemisphere::east ? lon : -lon;
}

// The longitude of v lies on the short way from a to b (not at a itself).
bool lies_between(const Longitude &v, const Waypoint &a, const Waypoint &b) {
    const double from = east_longitude(a.lon_deg, a.lon_hemi);
    const double to_b = std::remainder(east_longitude(b.lon_deg, b.lon_hemi) - from, 360.0);
    const double to_v = std::remainder(east_longitude(v.value, v.letter) - from, 360.0);
    return to_v * to_b > 0 && std::fabs(to_v) <= std::fabs(to_b);
}

} // namespace

double short_dlo(const Waypoint &a, const Waypoint &b) {
    return relate_leg(point_of(a), point_of(b)).dlo_short();
}

GcTrackKind gc_track_kind(const Waypoint &a, const Waypoint &b) {
    if (a.lat_deg == 0 && b.lat_deg == 0) return GcTrackKind::equator;
    double dlo = short_dlo(a, b);
    if (dlo < one_meridian) return GcTrackKind::same_meridian;
    if (180 - dlo < one_meridian || a.lat_deg >= 90 || b.lat_deg >= 90)
        return GcTrackKind::over_pole;
    return GcTrackKind::points;
}

GcTrackVertex gc_track_vertex(const Waypoint &a, const Waypoint &b) {
    const Waypoint &from = a.lat_deg == 0 ? b : a;
    const Waypoint &to = a.lat_deg == 0 ? a : b;
    GcVertex v = gc_vertex(relate_leg(point_of(from), point_of(to)));
    // The vertex lies in from's hemisphere; a course of almost 180 degrees can round
    // its cosine to a tiny negative value, which is the same vertex.
    return {std::fabs(v.latitude), from.lat_hemi, v.lon};
}

GcTrackVertex gc_vertex_ahead(const GcTrackVertex &v, const Waypoint &a, const Waypoint &b) {
    const GcTrackVertex opposite{
        v.latitude, other_latitude(v.lat_hemi), {180 - v.lon.value, other_longitude(v.lon.letter)}};
    if (lies_between(v.lon, a, b)) return v;
    if (lies_between(opposite.lon, a, b)) return opposite;
    const Hemisphere hemi = b.lat_deg != 0 ? b.lat_hemi : a.lat_hemi;
    return v.lat_hemi == hemi ? v : opposite;
}

MeridianRun meridian_run(const Waypoint &a, const Waypoint &b, int interval) {
    const double lon1 = a.lon_deg;
    const double lon2 = b.lon_deg;
    const float base = static_cast<float>(std::floor(lon1 / interval) * interval);
    bool upward;
    if (a.lon_hemi == b.lon_hemi)
        upward = lon2 > lon1;
    else
        upward = lon1 + lon2 >= 180; // across 180 degrees; below 180 it crosses 0
    MeridianRun run;
    run.meridian = upward ? base + static_cast<float>(interval) : base;
    run.step = upward ? interval : -interval;
    run.letter = a.lon_hemi;
    run.count = static_cast<int>(
                    std::floor((short_dlo(a, b) - std::fabs(lon1 - run.meridian)) / interval)) +
                1;
    return run;
}

int dlo_interval(double typed) {
    if (!(typed >= 1 && typed <= 10)) return 0;
    return static_cast<int>(std::floor(typed + 0.5));
}

GcPoint gc_point(const GcTrackVertex &v, float meridian, Hemisphere letter) {
    double dl = v.lon.letter == letter ? std::fabs(v.lon.value - meridian) : v.lon.value + meridian;
    float lat = static_cast<float>(std::atan(std::cos(rad * dl) * std::tan(v.latitude)) * deg);
    return meridian_point(std::fabs(lat), lat > 0 ? v.lat_hemi : other_latitude(v.lat_hemi),
                          meridian, letter);
}

std::vector<GcPoint> gc_track_points(const GcTrackVertex &v, MeridianRun run, const Waypoint &a,
                                     const Waypoint &b) {
    std::vector<GcPoint> points;
    for (int i = 0; i < run.count; ++i) {
        if (run.meridian < 0 || run.meridian > 180) {
            run.meridian = run.meridian < 0 ? -run.meridian : 360 - run.meridian;
            run.step = -run.step;
            run.letter = other_longitude(run.letter);
        }
        if (on_meridian_of(b, run.meridian, run.letter))
            points.push_back(end_point(b, run.meridian, run.letter));
        else if (on_meridian_of(a, run.meridian, run.letter))
            points.push_back(end_point(a, run.meridian, run.letter));
        else
            points.push_back(gc_point(v, run.meridian, run.letter));
        run.meridian += static_cast<float>(run.step);
    }
    return points;
}
