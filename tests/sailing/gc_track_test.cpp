// Great-circle track points: the meridians crossed, the interval answer, the kinds
// of track without points, and the latitudes against an independent computation.
#include "sailing/gc_track.h"
#include "sailing/sailing.h"
#include "screens/position_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

Waypoint at(const std::string &lat, const std::string &lon) {
    auto la = read_coordinate(lat, CoordinateKind::latitude, "");
    auto lo = read_coordinate(lon, CoordinateKind::longitude, "");
    EXPECT_TRUE(la && lo) << lat << " " << lon;
    Waypoint w;
    w.lat_text = la->text;
    w.lat_hemi = la->hemi;
    w.lat_deg = la->deg;
    w.lon_text = lo->text;
    w.lon_hemi = lo->hemi;
    w.lon_deg = lo->deg;
    return w;
}

std::vector<GcPoint> points(const Waypoint &a, const Waypoint &b, int interval) {
    return gc_track_points(gc_track_vertex(a, b), meridian_run(a, b, interval), a, b);
}

std::vector<std::string> longitudes(const std::vector<GcPoint> &pts) {
    std::vector<std::string> texts;
    for (const GcPoint &p : pts) texts.push_back(p.lon_text);
    return texts;
}

TEST(GcTrack, MeridiansCrossed) {
    struct Case {
        const char *from_lon, *to_lon;
        int interval;
        std::vector<std::string> meridians;
    };
    const Case cases[] = {
        {"010-30.0 W", "030-00.0 W", 5, {" 15-00.0 W", " 20-00.0 W", " 25-00.0 W", " 30-00.0 W"}},
        // Across 180: 180 stays east, then the magnitudes go down on the west side.
        {"170-00.0 E", "170-00.0 W", 5, {"175-00.0 E", "180-00.0 E", "175-00.0 W", "170-00.0 W"}},
        {"170-00.0 W", "170-00.0 E", 5, {"175-00.0 W", "180-00.0 W", "175-00.0 E", "170-00.0 E"}},
        // Across 0: 0 keeps the start's letter, then the magnitudes go up on the east side.
        {"005-00.0 W",
         "005-00.0 E",
         2,
         {"  4-00.0 W", "  2-00.0 W", "  0-00.0 W", "  2-00.0 E", "  4-00.0 E"}},
        // Going down in magnitude a start on a multiple is itself the first point.
        {"020-00.0 W", "010-00.0 W", 5, {" 20-00.0 W", " 15-00.0 W", " 10-00.0 W"}},
        // Going up it is not.
        {"010-00.0 E", "020-00.0 E", 5, {" 15-00.0 E", " 20-00.0 E"}},
        {"012-00.0 E", "040-00.0 E", 10, {" 20-00.0 E", " 30-00.0 E", " 40-00.0 E"}},
    };
    for (const Case &c : cases) {
        const Waypoint a = at("30-00.0 N", c.from_lon);
        const Waypoint b = at("40-00.0 N", c.to_lon);
        const MeridianRun run = meridian_run(a, b, c.interval);
        EXPECT_EQ(run.count, static_cast<int>(c.meridians.size())) << c.from_lon;
        EXPECT_EQ(longitudes(points(a, b, c.interval)), c.meridians) << c.from_lon;
    }
}

TEST(GcTrack, NoMeridianOfTheIntervalOnTheTrack) {
    // 0.5 degree of longitude between two whole degrees: the count is below 1
    // (rounded down, not toward 0).
    const Waypoint a = at("30-00.0 N", "010-18.0 E");
    const Waypoint b = at("31-00.0 N", "010-48.0 E");
    EXPECT_LT(meridian_run(a, b, 1).count, 1);
    EXPECT_LT(meridian_run(at("30 N", "011-00.0 E"), at("31 N", "014-00.0 E"), 5).count, 1);
    EXPECT_EQ(meridian_run(at("30 N", "011-00.0 E"), at("31 N", "016-00.0 E"), 5).count, 1);
}

TEST(GcTrack, IntervalAnswers) {
    const std::pair<double, int> answers[] = {{0.4, 0},  {0.99, 0}, {1, 1},    {1.4, 1}, {1.5, 2},
                                              {9.6, 10}, {10, 10},  {10.1, 0}, {0, 0},   {-5, 0}};
    for (const auto &[typed, interval] : answers) EXPECT_EQ(dlo_interval(typed), interval) << typed;
}

TEST(GcTrack, TracksWithoutPoints) {
    const struct {
        const char *a_lat, *a_lon, *b_lat, *b_lon;
        GcTrackKind kind;
    } cases[] = {
        {"00-00.0 N", "010-00.0 W", "00-00.0 S", "030-00.0 E", GcTrackKind::equator},
        {"10-00.0 N", "010-00.0 W", "50-00.0 N", "010-00.0 W", GcTrackKind::same_meridian},
        {"10-00.0 N", "180-00.0 E", "50-00.0 S", "180-00.0 W", GcTrackKind::same_meridian},
        {"10-00.0 N", "000-00.0 E", "50-00.0 N", "000-00.0 W", GcTrackKind::same_meridian},
        {"90-00.0 N", "010-00.0 W", "50-00.0 N", "040-00.0 W", GcTrackKind::over_pole},
        {"50-00.0 S", "010-00.0 W", "90-00.0 S", "040-00.0 E", GcTrackKind::over_pole},
        {"60-00.0 N", "010-00.0 W", "70-00.0 N", "170-00.0 E", GcTrackKind::over_pole},
        // 180 degrees apart as typed, though not in single precision.
        {"60-00.0 S", "000-00.1 W", "60-00.0 S", "179-59.9 E", GcTrackKind::over_pole},
        {"00-00.0 N", "010-00.0 W", "10-00.0 N", "030-00.0 W", GcTrackKind::points},
        {"60-00.0 N", "010-00.0 W", "70-00.0 N", "169-59.9 E", GcTrackKind::points},
    };
    for (const auto &c : cases)
        EXPECT_EQ(gc_track_kind(at(c.a_lat, c.a_lon), at(c.b_lat, c.b_lon)), c.kind)
            << c.a_lat << " " << c.a_lon << " " << c.b_lat << " " << c.b_lon;
}

// The independent reference: vectors on the unit sphere with exact constants. The
// circle through a and b has the pole n = a × b; it crosses the meridian lon where
// n . p = 0, tan(lat) = -(n.x cos(lon) + n.y sin(lon)) / n.z. Checked once apart
// from it with GeographicLib on a sphere (Debian geographiclib-tools 2.1.2): for the
// points of the five tracks below, GeodSolve -i -e 1 0 -p 12 from the start to each
// point and to the end gave azimuths whose cross-track distance is at most 0.0025'.
struct Vec {
    double x, y, z;
};
constexpr double to_rad = std::numbers::pi / 180;

double signed_lat(const Waypoint &w) {
    return (w.lat_hemi == Hemisphere::south ? -1.0 : 1.0) * w.lat_deg;
}
double signed_lon(const Waypoint &w) {
    return (w.lon_hemi == Hemisphere::west ? -1.0 : 1.0) * w.lon_deg;
}
Vec unit(double lat, double lon) {
    return {std::cos(lat * to_rad) * std::cos(lon * to_rad),
            std::cos(lat * to_rad) * std::sin(lon * to_rad), std::sin(lat * to_rad)};
}
Vec unit(const Waypoint &w) {
    return unit(signed_lat(w), signed_lon(w));
}
Vec cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double arc(Vec a, Vec b) { // radians
    Vec c = cross(a, b);
    return std::atan2(std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z),
                      a.x * b.x + a.y * b.y + a.z * b.z);
}
double reference_latitude(const Waypoint &a, const Waypoint &b, double lon) {
    Vec n = cross(unit(a), unit(b));
    return std::atan(-(n.x * std::cos(lon * to_rad) + n.y * std::sin(lon * to_rad)) / n.z) / to_rad;
}

// The vertex latitude: the angle between the circle's pole and the earth's axis.
double reference_vertex_latitude(const Waypoint &a, const Waypoint &b) {
    Vec n = cross(unit(a), unit(b));
    return std::atan2(std::sqrt(n.x * n.x + n.y * n.y), std::fabs(n.z)) / to_rad;
}

double point_lat(const GcPoint &p) {
    return (p.lat_hemi == Hemisphere::south ? -1.0 : 1.0) * p.lat;
}
double point_lon(const GcPoint &p) {
    return (p.lon_hemi == Hemisphere::west ? -1.0 : 1.0) * p.lon;
}
// The latitude text read back as signed degrees.
double text_lat(const GcPoint &p) {
    double v = std::stod(p.lat_text.substr(0, 2)) + std::stod(p.lat_text.substr(3, 4)) / 60;
    return p.lat_text.back() == 'S' ? -v : v;
}

TEST(GcTrack, LatitudesOnTheGreatCircleAndAlongItsArc) {
    const struct {
        const char *name, *a_lat, *a_lon, *b_lat, *b_lon;
        int points;
    } tracks[] = {
        {"Yokohama - Juan de Fuca", "35-00.0 N", "140-00.0 E", "48-30.0 N", "125-00.0 W", 95},
        {"New York - Bishop Rock", "40-30.0 N", "073-50.0 W", "49-50.0 N", "006-00.0 W", 68},
        // More than 90 degrees of arc, and across the equator.
        {"Panama - Yokohama", "08-50.0 N", "079-30.0 W", "35-00.0 N", "139-50.0 E", 141},
        {"Sydney - Los Angeles", "33-50.0 S", "151-20.0 E", "33-40.0 N", "118-20.0 W", 90},
        {"Cape Town - Wellington", "34-00.0 S", "018-20.0 E", "41-20.0 S", "174-50.0 E", 156},
    };
    for (const auto &t : tracks) {
        SCOPED_TRACE(t.name);
        const Waypoint a = at(t.a_lat, t.a_lon);
        const Waypoint b = at(t.b_lat, t.b_lon);
        const GcTrackVertex vertex = gc_track_vertex(a, b);
        EXPECT_NEAR(vertex.latitude / to_rad, reference_vertex_latitude(a, b), 0.01 / 60);
        const std::vector<GcPoint> pts = points(a, b, 1);
        ASSERT_EQ(static_cast<int>(pts.size()), t.points);
        const double whole_arc = arc(unit(a), unit(b));
        // The leg computation gives the same arc.
        const LegCourse leg =
            leg_distance(relate_leg(point_of(a), point_of(b)), TrackType::great_circle);
        EXPECT_NEAR(leg.distance, whole_arc / to_rad * 60, 0.1);
        double worst = 0;
        for (const GcPoint &p : pts) {
            const double ref = reference_latitude(a, b, point_lon(p));
            worst = std::max(worst, std::fabs(point_lat(p) - ref) * 60);
            EXPECT_NEAR(text_lat(p), ref, 0.1 / 60) << p.lat_text << " " << p.lon_text;
            // On the arc between the ends, not on the rest of the circle.
            const Vec v = unit(point_lat(p), point_lon(p));
            EXPECT_NEAR(arc(unit(a), v) + arc(v, unit(b)), whole_arc, 1e-6) << p.lon_text;
        }
        EXPECT_LT(worst, 0.01) << "minutes";
    }
}

TEST(GcTrack, EveryTrackWithPointsHasThemOnItsArc) {
    // Ends next to the poles, on and next to the equator, on and next to 0 and 180
    // degrees, and so steep tracks (0.1' of longitude) and tracks all but over a pole.
    const char *lats[] = {"89-59.9 S", "60-00.0 S", "00-00.1 S", "00-00.0 N",
                          "00-00.1 N", "30-00.0 N", "89-59.9 N"};
    const char *lons[] = {"000-00.0 E", "000-00.1 W", "045-00.0 E", "090-00.0 W",
                          "179-59.9 E", "180-00.0 W", "135-30.0 W"};
    int tracks = 0;
    for (const char *lat1 : lats)
        for (const char *lon1 : lons)
            for (const char *lat2 : lats)
                for (const char *lon2 : lons) {
                    const Waypoint a = at(lat1, lon1);
                    const Waypoint b = at(lat2, lon2);
                    if (gc_track_kind(a, b) != GcTrackKind::points) continue;
                    ++tracks;
                    Vec n = cross(unit(a), unit(b));
                    const double size = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
                    // Ends all but antipodal (within 1' of it) lie on many circles at
                    // once: rounding of the ends picks one; the points stay on the arc.
                    const bool one_circle = arc(unit(a), unit(b)) < (180 - 1.0 / 60) * to_rad;
                    const double whole = arc(unit(a), unit(b));
                    double across = 0, beyond = 0; // worst per track
                    bool finite = true;
                    for (const GcPoint &p : points(a, b, 5)) {
                        finite = finite && std::isfinite(p.lat) && p.lat <= 90;
                        const Vec v = unit(point_lat(p), point_lon(p));
                        const double off = (n.x * v.x + n.y * v.y + n.z * v.z) / size;
                        across = std::max(across, std::fabs(std::asin(off)) / to_rad * 60);
                        beyond = std::max(beyond, arc(unit(a), v) + arc(v, unit(b)) - whole);
                    }
                    const std::string track =
                        std::string(lat1) + " " + lon1 + " -> " + lat2 + " " + lon2;
                    EXPECT_TRUE(finite) << track;
                    if (one_circle) {
                        EXPECT_LT(across, 0.01) << track << " minutes across";
                    }
                    EXPECT_LT(beyond, 1e-6) << track << " radians beyond the ends";
                }
    EXPECT_GT(tracks, 1500);
}

TEST(GcTrack, PointOnAnEndsMeridianIsThatEnd) {
    // Steep tracks: 0.5' and 3' of longitude over 40 degrees of latitude.
    const std::pair<const char *, const char *> starts[] = {{"50-00.0 N", "020-00.5 W"},
                                                            {"50-00.0 N", "020-03.0 W"}};
    for (const auto &[lat, lon] : starts) {
        const std::vector<GcPoint> pts = points(at(lat, lon), at("10-00.0 N", "020-00.0 W"), 1);
        ASSERT_EQ(pts.size(), 1u) << lon;
        EXPECT_EQ(pts[0].lat_text, "10-00.0 N") << lon;
    }
    const std::vector<GcPoint> pts =
        points(at("05-03.5 S", "020-00.0 W"), at("50 N", "010-30 W"), 5);
    ASSERT_EQ(pts.size(), 2u); // 020 W is the start's own meridian
    EXPECT_EQ(pts[0].lat_text, " 5-03.5 S");
    EXPECT_EQ(pts[0].lon_text, " 20-00.0 W");
}

TEST(GcTrack, StartOnTheEquatorTakesTheVertexFromTheOtherEnd) {
    const Waypoint a = at("00-00.0 N", "010-00.0 W");
    const Waypoint b = at("10-00.0 N", "030-00.0 W");
    const GcTrackVertex from_start = gc_track_vertex(a, b);
    const GcTrackVertex from_end = gc_track_vertex(b, a);
    EXPECT_EQ(from_start.latitude, from_end.latitude);
    EXPECT_EQ(from_start.lon.value, from_end.lon.value);
    EXPECT_EQ(from_start.lat_hemi, Hemisphere::north);
    // The points still run from the start, in the order of travel.
    const std::vector<GcPoint> pts = points(a, b, 5);
    EXPECT_EQ(longitudes(pts),
              (std::vector<std::string>{" 15-00.0 W", " 20-00.0 W", " 25-00.0 W", " 30-00.0 W"}));
    for (const GcPoint &p : pts)
        EXPECT_NEAR(point_lat(p), reference_latitude(a, b, point_lon(p)), 0.01 / 60) << p.lon_text;
    EXPECT_EQ(pts.back().lat_text, "10-00.0 N");
}

TEST(GcTrack, VertexOfTheFirstEdgeCase) {
    const Waypoint a = at("30-00.0 N", "010-30.0 W");
    const Waypoint b = at("40-00.0 N", "030-00.0 W");
    const std::vector<GcPoint> pts = points(a, b, 5);
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(pts.back().lat_text, "40-00.0 N");
    for (const GcPoint &p : pts)
        EXPECT_NEAR(point_lat(p), reference_latitude(a, b, point_lon(p)), 0.01 / 60) << p.lon_text;
}

// The vertex shown is the one the track runs toward: the one it passes between
// its ends, else the one in the end's hemisphere (the points are the same).
TEST(GcTrack, VertexTheTrackRunsToward) {
    struct Case {
        std::string a_lat, a_lon, b_lat, b_lon, vertex;
    };
    const Case cases[] = {
        // Across the equator, down to the southern vertex and back up; both ways.
        {"05-00.0 N", "010-00.0 E", "40-00.0 S", "150-00.0 E", "50-17.7 S 104-10.0 E"},
        {"40-00.0 S", "150-00.0 E", "05-00.0 N", "010-00.0 E", "50-17.7 S 104-10.0 E"},
        // Across the equator with no vertex between: the end's hemisphere.
        {"10-00.0 N", "020-00.0 W", "10-00.0 S", "010-00.0 W", "63-41.9 S  75-00.0 E"},
        // One hemisphere: the vertex beyond the end, between, and behind the start.
        {"30-00.0 N", "010-30.0 W", "40-00.0 N", "030-00.0 W", "46-32.4 N  67-19.9 W"},
        {"49-30.0 N", "006-00.0 W", "41-00.0 N", "050-00.0 W", "49-30.9 N   7-54.3 W"},
        {"40-00.0 N", "030-00.0 W", "30-00.0 N", "010-30.0 W", "46-32.4 N  67-19.9 W"},
        // From the equator: the vertex of the other end's hemisphere.
        {"00-00.0 N", "010-00.0 W", "10-00.0 N", "030-00.0 W", ""},
    };
    for (const Case &c : cases) {
        const Waypoint a = at(c.a_lat, c.a_lon), b = at(c.b_lat, c.b_lon);
        const GcTrackVertex v = gc_vertex_ahead(gc_track_vertex(a, b), a, b);
        const DrTexts t = format_dr_position(v.latitude, v.lat_hemi, v.lon.value, v.lon.letter);
        SCOPED_TRACE(c.a_lat + " " + c.a_lon + " to " + c.b_lat + " " + c.b_lon);
        if (c.vertex.empty()) {
            EXPECT_EQ(v.lat_hemi, Hemisphere::north);
            continue;
        }
        EXPECT_EQ(t.lat_text + " " + t.lon_text, c.vertex);
        // The vertex lies on the track's circle, whichever of the two is given.
        EXPECT_NEAR(v.latitude / to_rad, reference_vertex_latitude(a, b), 0.01 / 60);
    }
}

} // namespace
