// Sailing calculations, pure functions: meridional parts, course and distance of one
// leg by rhumb line or great circle, the true course, the vertex of a great circle
// and the texts of a computed position. Distances in nautical miles (1' of latitude
// = 1 mile), angles in degrees unless said otherwise. The formulas work in double;
// values marked single are rounded to float where the results are taken.
#pragma once

#include "data/voyage_store.h"

#include <string>
#include <string_view>

// Angle constants. rad × deg is 0.99999976, not 1: a degrees-radians-degrees round
// trip multiplies by that factor, and the results depend on it.
constexpr float pi_s = 3.141593f;                      // half turn, single
constexpr double rad = static_cast<float>(0.01745329); // degrees to radians
constexpr double deg = 180.0f / pi_s;                  // radians to degrees
constexpr double ln10 = 2.30258509299;                 // ln(10)
constexpr double minutes_per_degree = 60;              // also miles per degree of arc
constexpr double near_east_west = 115;                 // tan(course) switch to mid-latitude

// Meridional parts on the Clarke 1866 spheroid, in minutes of arc:
// mp_log10_scale × log10(tan(45 + L/2)) less the series in sin L of the spheroid's
// eccentricity.
constexpr double mp_log10_scale = 7915.704468;                  // 10800 / pi × ln(10)
constexpr double mp_sin_term = 23.268932;                       // × sin L
constexpr double mp_sin3_term = static_cast<double>(0.0525f);   // × sin^3 L (single)
constexpr double mp_sin5_term = static_cast<double>(0.000213f); // × sin^5 L (single)

// Meridional parts in minutes of a latitude magnitude L in degrees (0 to 90) on the
// spheroid: 0 gives 0, 1 about 59.596, 60 about 4507.18; within 0.01' of the
// isometric latitude up to 80 degrees.
double meridional_parts(double lat);

// A position as stored: magnitudes in degrees with their hemispheres.
struct GeoPoint {
    double lat = 0; // 0 to 90
    Hemisphere lat_hemi = Hemisphere::other;
    double lon = 0; // 0 to 180
    Hemisphere lon_hemi = Hemisphere::other;
};
GeoPoint point_of(const Position &p);

// A leg seen from its start: the end's latitude and longitude related to the start's
// hemispheres, and the difference of longitude.
struct LegGeometry {
    double lat1 = 0, lon1 = 0; // start magnitudes, degrees
    Hemisphere lat1_hemi = Hemisphere::other, lon1_hemi = Hemisphere::other;
    double lat2 = 0, lon2 = 0; // end magnitudes, degrees
    Hemisphere lat2_hemi = Hemisphere::other, lon2_hemi = Hemisphere::other;
    double lat2_rel = 0; // lat2, negative across the equator from the start
    double lon2_rel = 0; // lon2, negative across 0/180 from the start's letter
    double dlo = 0;      // abs(lon2_rel - lon1), 0 to 360
    // dlo folded to 0 to 180.
    double dlo_short() const { return dlo <= 180 ? dlo : 360 - dlo; }
};

// The geometry of the leg start -> end.
LegGeometry relate_leg(const GeoPoint &start, const GeoPoint &end);

// Course angle and distance of a leg.
struct LegCourse {
    float course_angle = 0; // from the start's pole, 0 to 180 degrees, east or west
    float distance = 0;     // miles
};

// Distance of a leg by great circle (the full arc: 0 to 10800 miles) or any other
// track (rhumb line, with its course angle; parallel and mid-latitude sailing
// where the meridional parts cannot resolve the course). No difference of longitude:
// the meridian distance, angle 0. A great circle's angle is left 0 (see
// gc_course_degrees). Single precision, as stored.
LegCourse leg_distance(const LegGeometry &g, TrackType track);

// Initial great-circle course angle in radians (single) from lat1, lat2_rel and
// dlo_short; no difference of longitude gives 0, a zero divisor (both ends on the
// equator) pi/2.
float gc_course_angle(const LegGeometry &g);

// The great-circle course angle in degrees, 0 to 180 (single).
float gc_course_degrees(const LegGeometry &g);

// True course in degrees, 0 to 360 (single), from the course angle and the leg's
// letters and longitudes; a meridian leg gives 0 or 180.
float true_course(const LegGeometry &g, float course_angle);

// The course text of a true course: "045.3"; a course rounding up to 360 gives "360.0".
std::string course_text(float true_course);

// A whole waypoint leg start -> end as the start's track type sails it: distance,
// the course angle (the great circle's for any track but a rhumb line), the true course
// and its text.
struct SailedLeg {
    LegGeometry geometry;
    float course_angle = 0; // degrees, 0 to 180
    float distance = 0;     // miles
    float true_course = 0;  // degrees, 0 to 360
    std::string course_text;
};
SailedLeg sail_waypoint_leg(const Waypoint &start, const Waypoint &end);

// A longitude magnitude 0 to 180 with its hemisphere.
struct Longitude {
    double value = 0;
    Hemisphere letter = Hemisphere::other;
};

// v counted from the side of letter: above 180 folds to 360 - v on the other side,
// 0 or below takes abs(v) on the other side ((0, west) gives 0 east). The other
// side of east is west, of any other hemisphere east.
Longitude normalise_longitude(double v, Hemisphere letter);
// The other side of a longitude: west of east, east of any other.
Hemisphere other_longitude(Hemisphere h);
// The other side of a latitude: south of north, north of any other.
Hemisphere other_latitude(Hemisphere h);

// The vertex of the great circle of a leg.
struct GcVertex {
    double latitude = 0; // radians, seen from the start's hemisphere
    double sin_v = 0;    // sine of the vertex latitude
    double k = 0;        // cos(c0) / sin_v
    double c0 = 0;       // initial course, radians 0 to pi
    double dlo_v = 0;    // degrees from the start to the vertex, negative behind it
    Longitude lon;       // vertex longitude magnitude and letter
};

// Vertex of the leg's great circle, within 0.0001 degrees of a geodesic solution on
// the sphere. A meridian course has its vertex at the pole on the start's meridian;
// a leg along the equator at the start; a start on the equator 90 degrees of
// longitude on.
GcVertex gc_vertex(const LegGeometry &g);

// Latitude and longitude texts of a computed position.
struct DrTexts {
    std::string lat_text;                      // "30-12.3 N"
    std::string lat_part;                      // "30-12.3"
    Hemisphere lat_letter = Hemisphere::other; // its hemisphere
    std::string lon_text;                      // "145-30.0 W"
};

// Texts of a position given as a latitude in radians seen from the start letter's
// hemisphere (at or below 0 takes the other letter) and a longitude magnitude in
// degrees with its letter; positions to a tenth of a minute.
DrTexts format_dr_position(double lat_r, Hemisphere start_letter, double lon,
                           Hemisphere lon_letter);
