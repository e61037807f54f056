// Sailing calculations: meridional parts, course and distance of one leg by rhumb
// line or great circle, the true course, the vertex of a great circle and the
// formatting of a computed position. Distances in nautical miles (1' of latitude =
// 1 mile), angles in degrees unless said otherwise. The formulas work in double;
// values marked single are rounded to float where the results are taken.
#pragma once

#include "voyage/voyage_store.h"

#include <string>

// Angle constants. rad x deg is 0.99999976, not 1: a degrees-radians-degrees round
// trip multiplies by that factor, and the results depend on it.
constexpr float pi_s = 3.141593f;                      // half turn, single
constexpr double rad = static_cast<float>(0.01745329); // degrees to radians
constexpr double deg = 180.0f / pi_s;                  // radians to degrees
constexpr double ln10 = 2.30258509299;                 // ln(10)
constexpr double near_east_west = 115;                 // tan(course) switch to mid-latitude

// The shared working set of the leg operations, filled by the caller and by the
// operations in order: set_leg_end, sail_leg, (gc_course_angle), true_course.
struct LegWorkingSet {
    double lat1 = 0, lon1 = 0; // start magnitudes, degrees
    std::string lat1_hemi, lon1_hemi;
    double lat2 = 0, lon2 = 0; // end magnitudes, degrees
    std::string lat2_hemi, lon2_hemi;
    double lat2_rel = 0;     // lat2, negative across the equator from the start
    double lon2_rel = 0;     // lon2, negative across 0/180 from the start's letter
    double dlo = 0;          // abs(lon2_rel - lon1), 0 to 360
    double dlo_short = 0;    // dlo folded to 0 to 180
    std::string track;       // "RL" or "GC" (any other: rhumb line)
    float course_angle = 0;  // from the start's pole, 0 to 180, east or west
    float distance = 0;      // miles
    float true_course = 0;   // 0 to 360
    std::string course_text; // "045.3"; a course rounding up to 360 gives "360.0"
};

extern LegWorkingSet leg_work;

// Present position texts of the last computed position; their last letters are the
// default hemispheres of position entry.
extern std::string cur_lat_text;
extern std::string cur_lon_text;

// Meridional parts in minutes of a latitude magnitude L in degrees (0 to 90) on the
// spheroid: 0 gives 0, 1 about 59.596, 60 about 4507.18.
double meridional_parts(double lat);

// The end of the leg: magnitudes and letters; lat2_rel and lon2_rel start equal to them.
void set_leg_end(double lat2, const std::string &lat2_hemi, double lon2,
                 const std::string &lon2_hemi);

// The start of the leg from a stored waypoint: magnitudes, letters, track type.
void set_leg_start(const Waypoint &start);

// lat2_rel and lon2_rel seen from the start's hemispheres, and dlo.
void relate_leg_end();

// Distance (and the rhumb-line course_angle) from dlo, lat1, lat2_rel and track;
// sets dlo_short. GC legs give the full arc, 0 to 10800 miles.
void leg_distance();

// One leg from a stored start to the end set by set_leg_end: set_leg_start,
// relate_leg_end, leg_distance.
void sail_leg(const Waypoint &start);

// Initial great-circle course angle in radians (single) from lat1, lat2_rel and
// dlo_short; the caller takes single(angle x deg), plus 180 when negative. No
// difference of longitude gives 0; a zero divisor (both ends on the equator) pi/2.
float gc_course_angle();

// True course and its text from course_angle and the leg's letters and longitudes;
// returns the text.
std::string true_course();

// A whole waypoint leg start -> end in the order of use: distance, the great-circle
// course angle for a "GC" track, the true course. Results in leg_work.
void sail_waypoint_leg(const Waypoint &start, const Waypoint &end);

// A longitude magnitude 0 to 180 with its letter.
struct Longitude {
    double value = 0;
    std::string letter;
};

// v counted from the side of letter: above 180 folds to 360 - v on the other side,
// 0 or below takes abs(v) on the other side ((0, "W") gives 0 "E"). The other side
// of "E" is "W", of any other letter "E".
Longitude normalise_longitude(double v, const std::string &letter);

// The vertex of the great circle of the working set's leg.
struct GcVertex {
    double latitude = 0; // radians, seen from the start's hemisphere
    double sin_v = 0;    // sine of the vertex latitude
    double k = 0;        // cos(c0) / sin_v
    double c0 = 0;       // initial course, radians 0 to pi
    double dlo_v = 0;    // degrees from the start to the vertex, negative behind it
    Longitude lon;       // vertex longitude magnitude and letter
};

// Vertex from lat1, lon1, lon1_hemi, lat2_rel, lon2, lon2_hemi and dlo (sets
// dlo_short). A meridian course has its vertex at the pole on the start's meridian;
// a leg along the equator at the start; a start on the equator 90 degrees of
// longitude on.
GcVertex gc_vertex();

// Latitude and longitude texts of a computed position.
struct DrTexts {
    std::string lat_text; // "30-12.3 N"
    std::string lat_part; // "30-12.3"
    std::string lon_text; // "145-30.0 W"
};

// Texts of a position given as a latitude in radians seen from the start letter's
// hemisphere (at or below 0 takes the other letter) and a longitude magnitude with
// its letter; stores them as cur_lat_text / cur_lon_text and the latitude letter as
// the working set's lat1_hemi.
DrTexts format_dr_position(double lat_r, const std::string &start_letter, double lon,
                           const std::string &lon_letter);
