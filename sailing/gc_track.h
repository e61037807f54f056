// Great-circle track points: the vertex of the great circle through two positions,
// the meridians that the track crosses at a whole-degree interval and the latitude
// at which the circle crosses each of them. Positions are the magnitudes (degrees,
// single) and letters of stored waypoints; the circle is taken on the sphere.
#pragma once

#include "data/voyage_store.h"
#include "sailing/sailing.h"

#include <string>
#include <vector>

// What kind of track two ends make.
enum class GcTrackKind {
    points,        // crosses meridians: its points can be computed
    equator,       // both ends on the equator
    same_meridian, // no difference of longitude (180 E and 180 W are one meridian)
    over_pole      // along meridians: an end at a pole, or the ends 180 degrees apart
};
// The kind; differences of longitude within 0.05' of 0 or 180 degrees count as them.
GcTrackKind gc_track_kind(const Waypoint &a, const Waypoint &b);

// Difference of longitude from a to b the short way, degrees 0 to 180.
double short_dlo(const Waypoint &a, const Waypoint &b);

// The vertex of a great circle: its latitude, the hemisphere it lies in and its
// longitude. Every latitude of the circle follows from it.
struct GcTrackVertex {
    double latitude = 0; // radians, 0 to below pi/2
    Hemisphere lat_hemi = Hemisphere::other;
    Longitude lon;
};

// The vertex of the circle through a and b (kind points) nearest to a, seen from
// a; from b when a lies on the equator (the circle is the same; the vertex is then
// the one nearest to b). Changes neither waypoint. Accuracy: the vertex latitude
// within 0.001' of the spherical value.
GcTrackVertex gc_track_vertex(const Waypoint &a, const Waypoint &b);

// The vertex the track from a to b runs toward, of v (gc_track_vertex) and the
// vertex opposite it: the one the track passes between the ends, else the one in
// b's hemisphere (a's when b lies on the equator). Shown as the track's vertex;
// the points are the same from either.
GcTrackVertex gc_vertex_ahead(const GcTrackVertex &v, const Waypoint &a, const Waypoint &b);

// The meridians crossed going from a to b the short way: the first one, the change
// of its magnitude from one point to the next, its letter and how many there are.
struct MeridianRun {
    float meridian = 0; // whole degrees; may stand below 0 or above 180 before folding
    int step = 0;       // +interval or -interval
    Hemisphere letter = Hemisphere::other; // the first meridian's: a's longitude's
    int count = 0; // below 1 when no meridian of the interval lies on the track
};

// The run for interval whole degrees (1 to 10). Going up in magnitude the first
// meridian is the next multiple beyond a; going down it is the multiple at or
// below a, so a start on a multiple is itself the first point.
MeridianRun meridian_run(const Waypoint &a, const Waypoint &b, int interval);

// The interval of a typed answer: INT(x + 0.5) for x from 1 to 10, else 0 (refused).
int dlo_interval(double typed);

// One crossing of the circle with a meridian.
struct GcPoint {
    float lat = 0; // magnitude, degrees
    Hemisphere lat_hemi = Hemisphere::other;
    std::string lat_text; // "30-12.3 N"
    float lon = 0;        // the meridian, whole degrees 0 to 180
    Hemisphere lon_hemi = Hemisphere::other;
    std::string lon_text; // " 15-00.0 W"
};

// Where the circle of vertex v crosses the meridian (magnitude 0 to 180, letter):
// latitude = atan(cos(dl) × tan(vertex latitude)), dl the longitude from the
// vertex; a point across the equator from the vertex takes the other letter.
// Accuracy: within 0.005' of the spherical great circle (tracks of 45 to 125
// degrees of arc measured); across the track within 0.01' for any ends off the
// poles, where a steep track can move the point along it (along the meridian).
GcPoint gc_point(const GcTrackVertex &v, float meridian, Hemisphere letter);

// Every point of the run of the track a -> b (vertex v) in the order of travel. A
// meridian that steps past 0 or 180 degrees continues on the other side (-2 W is
// 2 E, 185 E is 175 W). The point on an end's own meridian is that end: on a steep
// track the vertex formula loses the latitude there (its error grows with the
// change of latitude per degree of longitude) while the end is known exactly.
std::vector<GcPoint> gc_track_points(const GcTrackVertex &v, MeridianRun run, const Waypoint &a,
                                     const Waypoint &b);
