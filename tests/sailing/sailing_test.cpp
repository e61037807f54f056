#include "sailing/sailing.h"
#include "sailing/text_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace {

// A position as an officer writes it: magnitudes with their letters.
struct Pos {
    float lat;
    const char *ns;
    float lon;
    const char *ew;
};

Waypoint at(Pos p, const char *track) {
    Waypoint w;
    w.lat_deg = p.lat;
    w.lat_hemi = hemisphere_of(p.ns);
    w.lon_deg = p.lon;
    w.lon_hemi = hemisphere_of(p.ew);
    w.track_type = track_of(track);
    return w;
}

// Signed degrees (north and east positive) of a position.
Pos signed_pos(double lat, double lon) {
    return {static_cast<float>(std::fabs(lat)), lat < 0 ? "S" : "N",
            static_cast<float>(std::fabs(lon)), lon < 0 ? "W" : "E"};
}

SailedLeg sail(Pos from, Pos to, const char *track) {
    return sail_waypoint_leg(at(from, track), at(to, track));
}

// The vertex of a great-circle leg.
GcVertex vertex_of(Pos from, Pos to) {
    return gc_vertex(relate_leg(point_of(at(from, "GC")), point_of(at(to, "GC"))));
}

TEST(AngleConstants, HeldAsSingle) {
    EXPECT_EQ(static_cast<double>(pi_s), 3.1415929794311523);
    EXPECT_EQ(rad, 0.01745329052209854);
    EXPECT_EQ(deg, static_cast<double>(static_cast<float>(180.0f / 3.141593f)));
    EXPECT_NEAR(deg, 57.29577255, 1e-8);
    EXPECT_NEAR(rad * deg, 0.99999976, 5e-9);
}

TEST(MeridionalParts, WorkedValues) {
    EXPECT_EQ(meridional_parts(0), 0);
    EXPECT_NEAR(meridional_parts(1), 59.596, 0.0005);
    EXPECT_NEAR(meridional_parts(60), 4507.18, 0.005);
}

// Course texts and DIST-column texts (width 6) of single legs.
TEST(SailLeg, WorkedLegs) {
    struct Case {
        const char *what;
        Pos from, to;
        const char *track, *course, *dist;
    } cases[] = {
        {"parallel", {10, "N", 20, "W"}, {10, "N", 30, "W"}, "RL", "270.0", "   590.9"},
        {"rhumb line", {0, "N", 0, "E"}, {1, "N", 1, "E"}, "RL", "045.2", "    85.1"},
        {"meridian across the equator",
         {5, "N", 20, "W"},
         {10, "S", 20, "W"},
         "RL",
         "180.0",
         "   900.0"},
        {"across Greenwich", {10, "N", 10, "W"}, {10, "N", 0, "E"}, "RL", "090.0", "   590.9"},
        {"across 180 eastward",
         {10, "N", 170, "E"},
         {10, "N", 170, "W"},
         "RL",
         "090.0",
         "  1181.8"},
        {"across 180 westward",
         {10, "N", 170, "W"},
         {10, "N", 170, "E"},
         "RL",
         "270.0",
         "  1181.8"},
        {"across 180 rhumb line",
         {10, "N", 170, "E"},
         {20, "N", 170, "W"},
         "RL",
         "062.7",
         "  1310.2"},
        {"across 180 back", {10, "N", 170, "W"}, {20, "N", 170, "E"}, "RL", "297.3", "  1310.2"},
        {"near east-west: mid-latitude",
         {50, "N", 10, "W"},
         {50.05f, "N", 20, "W"},
         "RL",
         "270.4",
         "   385.5"},
        {"southern start",
         {33.9f, "S", 18.4f, "E"},
         {31.9f, "S", 115.8f, "E"},
         "RL",
         "088.6",
         "  4931.3"},
        {"south poleward", {10, "S", 5, "E"}, {20, "S", 5, "E"}, "RL", "180.0", "   600.0"},
        {"south equatorward", {20, "S", 5, "E"}, {10, "S", 5, "E"}, "RL", "000.0", "   600.0"},
        {"north equatorward", {20, "N", 5, "E"}, {10, "N", 5, "E"}, "GC", "180.0", "   600.0"},
        {"GC along the equator west",
         {0, "N", 10, "W"},
         {0, "N", 20, "W"},
         "GC",
         "270.0",
         "   600.0"},
        {"GC along the equator east",
         {0, "N", 10, "W"},
         {0, "N", 0, "E"},
         "GC",
         "090.0",
         "   600.0"},
        {"GC of exactly 90 degrees",
         {0, "N", 0, "E"},
         {0, "N", 90, "E"},
         "GC",
         "090.0",
         "  5400.0"},
        {"GC of 135 degrees: the full arc",
         {0, "N", 0, "E"},
         {0, "N", 135, "E"},
         "GC",
         "090.0",
         "  8100.0"},
        {"GC to the antipode", {40, "N", 10, "W"}, {40, "S", 170, "E"}, "GC", "090.0", " 10800.0"},
        {"GC across 180", {10, "N", 170, "E"}, {20, "N", 170, "W"}, "GC", "060.3", "  1303.2"},
        {"GC North Pacific",
         {35, "N", 139.8f, "E"},
         {37.8f, "N", 122.5f, "W"},
         "GC",
         "054.3",
         "  4478.6"},
        {"GC of no length", {0, "N", 0, "E"}, {0, "N", 0, "E"}, "GC", "000.0", "     0.0"},
    };
    for (const Case &c : cases) {
        SailedLeg leg = sail(c.from, c.to, c.track);
        EXPECT_EQ(leg.course_text, c.course) << c.what;
        EXPECT_EQ(tenths_text(leg.distance, 6, ' '), c.dist) << c.what;
    }
}

// A leg of no track type (the arrival's, an odd text read from a file) and a
// coastal one take the rhumb line's distance and the great circle's course.
TEST(SailLeg, OtherTracksSailTheRhumbLineDistanceOnTheGreatCircleCourse) {
    const Pos from{35, "N", 139.8f, "E"}, to{37.8f, "N", 122.5f, "W"};
    const SailedLeg rl = sail(from, to, "RL"), gc = sail(from, to, "GC");
    for (const char *track : {"CO", ""}) {
        const SailedLeg leg = sail(from, to, track);
        EXPECT_EQ(leg.distance, rl.distance) << track;
        EXPECT_EQ(leg.course_text, gc.course_text) << track;
        EXPECT_NE(leg.course_text, rl.course_text) << track;
    }
}

// A letter other than N, S, E and W (none given, a hand-edited file's) is a
// hemisphere of its own: across from N or E, and by each formula read as the
// letter it does not test for (north, east on the westward scale).
TEST(SailLeg, AnOddLetterIsAHemisphereOfItsOwn) {
    EXPECT_EQ(hemisphere_of("N"), Hemisphere::north);
    EXPECT_EQ(hemisphere_of("W"), Hemisphere::west);
    for (const char *odd : {"", "X", "n", "N "}) EXPECT_EQ(hemisphere_of(odd), Hemisphere::other);
    EXPECT_EQ(hemisphere_letter(Hemisphere::other), "");
    const SailedLeg across = sail({10, "N", 5, "E"}, {10, "X", 5, "E"}, "RL");
    const SailedLeg south = sail({10, "N", 5, "E"}, {10, "S", 5, "E"}, "RL");
    EXPECT_EQ(across.distance, south.distance);
    EXPECT_EQ(across.course_text, "180.0");
    const SailedLeg odd_start = sail({10, "", 5, "E"}, {12, "", 5, "E"}, "RL");
    EXPECT_EQ(odd_start.course_text, "000.0"); // both other: the same hemisphere, north
    EXPECT_EQ(tenths_text(odd_start.distance, 6, ' '), "   120.0");
}

TEST(SailLeg, WorkingSetOfA180Crossing) {
    SailedLeg leg = sail({10, "N", 170, "E"}, {10, "N", 170, "W"}, "RL");
    EXPECT_EQ(leg.geometry.lon2_rel, -170);
    EXPECT_EQ(leg.geometry.dlo, 340);
    EXPECT_EQ(leg.geometry.dlo_short(), 20);
    EXPECT_EQ(leg.course_angle, 90);
    EXPECT_NEAR(leg.distance, 1200 * std::cos(10 * M_PI / 180), 0.01);
}

TEST(SailLeg, RhumbLineCourseAngle) {
    SailedLeg leg = sail({0, "N", 0, "E"}, {1, "N", 1, "E"}, "RL");
    EXPECT_NEAR(leg.course_angle, 45.19, 0.005);
    EXPECT_NEAR(leg.distance, 85.14, 0.005);
    // Equal latitudes: parallel sailing, 600 × cos(10 degrees).
    leg = sail({10, "N", 20, "W"}, {10, "N", 30, "W"}, "RL");
    EXPECT_EQ(leg.course_angle, 90);
    EXPECT_NEAR(leg.distance, 590.88, 0.005);
}

TEST(TrueCourse, RoundsUpTo360AndNorthIsZero) {
    LegGeometry g;
    g.lat1_hemi = Hemisphere::north;
    g.lon1_hemi = Hemisphere::east;
    g.lon2_hemi = Hemisphere::west; // dlo below 180: westward
    g.dlo = 10;
    float course = true_course(g, 0.04f);
    EXPECT_EQ(course_text(course), "360.0");
    EXPECT_FLOAT_EQ(course, 359.96f);
    g.lon2_hemi = Hemisphere::east;
    g.lon2 = 20;
    EXPECT_EQ(course_text(true_course(g, 0)), "000.0");
}

TEST(TrueCourse, Quadrants) {
    struct Case {
        const char *lat1_hemi, *lon2_hemi;
        float angle;
        const char *text;
    } cases[] = {
        {"N", "E", 30, "030.0"},
        {"N", "W", 30, "330.0"},
        {"S", "E", 30, "150.0"},
        {"S", "W", 30, "210.0"},
    };
    for (const Case &c : cases) {
        LegGeometry g;
        g.lat1_hemi = hemisphere_of(c.lat1_hemi);
        g.lon1_hemi = g.lon2_hemi = hemisphere_of(c.lon2_hemi);
        g.lon1 = 10;
        g.lon2 = 20; // further out on the side of its letter
        g.dlo = 10;
        EXPECT_EQ(course_text(true_course(g, c.angle)), c.text) << c.lat1_hemi << c.lon2_hemi;
    }
}

TEST(GcCourseAngle, DefinedAtZeroDivisors) {
    // Both ends on the equator, then no difference of longitude.
    EXPECT_FLOAT_EQ(gc_course_angle(sail({0, "N", 10, "W"}, {0, "N", 20, "W"}, "GC").geometry),
                    pi_s / 2);
    EXPECT_EQ(gc_course_angle(sail({10, "N", 5, "E"}, {20, "N", 5, "E"}, "GC").geometry), 0);
}

TEST(NormaliseLongitude, Folds) {
    struct Case {
        double v;
        const char *ref;
        double value;
        const char *letter;
    } cases[] = {
        {190, "E", 170, "W"}, {-5, "W", 5, "E"},    {0, "W", 0, "E"},   {0, "E", 0, "W"},
        {45, "W", 45, "W"},   {180, "E", 180, "E"}, {360, "W", 0, "E"}, {-5, "E", 5, "W"},
    };
    for (const Case &c : cases) {
        Longitude l = normalise_longitude(c.v, hemisphere_of(c.ref));
        EXPECT_DOUBLE_EQ(l.value, c.value) << c.v << c.ref;
        EXPECT_EQ(hemisphere_letter(l.letter), c.letter) << c.v << c.ref;
    }
}

TEST(GcVertex, DefinedAtThePoleTheEquatorAndANode) {
    // A meridian: the pole ahead, on the start's meridian.
    GcVertex v = vertex_of({10, "N", 5, "E"}, {20, "N", 5, "E"});
    EXPECT_NEAR(v.latitude * deg, 90, 1e-5);
    EXPECT_EQ(v.lon.value, 5);
    EXPECT_EQ(v.lon.letter, Hemisphere::east);
    // Along the equator: the start itself.
    v = vertex_of({0, "N", 10, "W"}, {0, "N", 20, "W"});
    EXPECT_EQ(v.latitude, 0);
    EXPECT_EQ(v.dlo_v, 0);
    EXPECT_EQ(v.lon.value, 10);
    EXPECT_EQ(v.lon.letter, Hemisphere::west);
    // A start on the equator is a node: the vertex lies 90 degrees of longitude on,
    // at 90 degrees less the initial course.
    v = vertex_of({0, "N", 0, "E"}, {10, "N", 20, "E"});
    EXPECT_NEAR(v.lon.value, 90, 1e-5);
    EXPECT_EQ(v.lon.letter, Hemisphere::east);
    EXPECT_NEAR(v.latitude * deg, 90 - v.c0 * deg, 1e-4);
}

TEST(FormatDrPosition, Letters) {
    DrTexts t = format_dr_position(30.205 / deg, Hemisphere::north, 145.5, Hemisphere::west);
    EXPECT_EQ(t.lat_text, "30-12.3 N");
    EXPECT_EQ(t.lat_part, "30-12.3");
    EXPECT_EQ(t.lat_letter, Hemisphere::north);
    EXPECT_EQ(t.lon_text, "145-30.0 W");

    t = format_dr_position(-5 / deg, Hemisphere::north, 7.0916,
                           Hemisphere::east); // across the equator
    EXPECT_EQ(t.lat_text, " 5-00.0 S");
    EXPECT_EQ(t.lon_text, "  7-05.5 E");
    EXPECT_EQ(t.lat_letter, Hemisphere::south);

    t = format_dr_position(0, Hemisphere::south, 0,
                           Hemisphere::west); // on the equator: the other letter
    EXPECT_EQ(t.lat_text, " 0-00.0 N");
    EXPECT_EQ(t.lon_text, "  0-00.0 W");
}

// A leg and, for a great circle, its vertex give finite figures, a course text of
// the form "DDD.T" and a distance of at most half a turn.
void expect_defined(Pos a, Pos b, const char *track) {
    static const std::regex course_form("[0-3][0-9][0-9]\\.[0-9]");
    SailedLeg leg = sail(a, b, track);
    ASSERT_TRUE(std::isfinite(leg.distance));
    ASSERT_GE(leg.distance, 0);
    ASSERT_TRUE(std::regex_match(leg.course_text, course_form)) << leg.course_text;
    ASSERT_LE(leg.true_course, 360);
    if (std::string(track) != "GC") return;
    ASSERT_LE(leg.distance, 10800.01f);
    GcVertex v = vertex_of(a, b);
    for (double x : {v.latitude, v.sin_v, v.k, v.c0, v.dlo_v, v.lon.value})
        ASSERT_TRUE(std::isfinite(x));
    ASSERT_LE(v.lon.value, 180);
}

// No leg anywhere gives a NaN, an infinity or a distance beyond half a turn: a grid
// over the globe with both track types, poles and tiny differences included.
TEST(SailLeg, EveryLegIsDefined) {
    const double lons[] = {-180, -179.99999, -135, -45, -0.00001, 0, 0.00001, 45, 135, 180};
    const double lats[] = {-90, -45, -0.00001, 0, 30, 89.99999, 90};
    for (double lat1 = -90; lat1 <= 90; lat1 += 15)
        for (double lat2 : lats)
            for (double lon1 : lons)
                for (double lon2 : lons)
                    for (const char *track : {"RL", "GC"}) {
                        SCOPED_TRACE(testing::Message() << track << " " << lat1 << "," << lon1
                                                        << " " << lat2 << "," << lon2);
                        expect_defined(signed_pos(lat1, lon1), signed_pos(lat2, lon2), track);
                    }
}

// Part of a leg computed from a given latitude and difference of longitude (the DR
// search): a full turn of longitude and a latitude change too small for the
// meridional parts still give finite figures.
TEST(SailLeg, FromGivenDifferenceOfLongitude) {
    LegGeometry g;
    g.lat1 = 45;
    g.lat1_hemi = Hemisphere::north;
    g.lat2_rel = std::nextafter(45.0, 90.0);
    g.dlo = 360;
    LegCourse leg = leg_distance(g, TrackType::rhumb_line);
    EXPECT_EQ(g.dlo_short(), 0);
    EXPECT_EQ(leg.distance, 0);
    EXPECT_TRUE(std::isfinite(leg.course_angle));
    // 20 degrees of longitude along 45 N by great circle: cos(arc) = 0.5 + 0.5 cos 20,
    // arc 14.1063 degrees, 846.38 miles.
    g.lat2_rel = 45;
    g.dlo = 20;
    EXPECT_EQ(tenths_text(leg_distance(g, TrackType::great_circle).distance, 6, ' '), "   846.4");
}

// Cosines that rounding carries just past 1: a short great circle near the pole
// (its cosine of arc), a start near the equator (its vertex ratio k).
TEST(SailLeg, RoundingPastOneStaysDefined) {
    const Pos near_pole_a{89.781601f, "N", 162.117233f, "E"};
    const Pos near_pole_b{89.781601f, "N", 162.117264f, "E"};
    expect_defined(near_pole_a, near_pole_b, "GC");
    EXPECT_LT(sail(near_pole_a, near_pole_b, "GC").distance, 0.01f);
    expect_defined({0.017634267f, "N", 123.195023f, "E"}, {89.9798965f, "N", 56.711174f, "W"},
                   "GC");
}

// Independent check against GeographicLib 2.1 (Debian geographiclib-tools), values
// recorded with these commands:
//  meridional parts: echo "0 0 L 1" | RhumbSolve -e 6378206.4 1/294.9786982 -i -p 12
//    gives the rhumb-line azimuth A on the Clarke 1866 spheroid; MP(L) = 60 / tan(A)
//    (1 degree of longitude over the difference of isometric latitude, in minutes);
//  rhumb line: the same RhumbSolve between the ends gives the course; the distance in
//    minutes of latitude is |dlat| × 60 / |cos(course)|;
//  great circle: echo "lat1 lon1 lat2 lon2" | GeodSolve -e 1 0 -i -f -p 12 on the unit
//    sphere gives the initial azimuth and the arc a12; the distance is a12 × 60;
//  vertex: GeodSolve -e 1 0 -a along that great circle, bisected to where the
//    azimuth is 90 degrees, on the start's side of the equator.
// The program's single-precision degree factor rad accounts for most of the
// difference; tolerances: meridional parts 0.01', courses 0.001 (RL) and 0.0001 (GC)
// degrees, distances 0.02 (RL) and 0.005 (GC) miles, vertex 0.0001 degrees.
TEST(IndependentCheck, MeridionalPartsOfClarke1866) {
    const double recorded[][2] = {{1, 59.5969},    {10, 599.0287},  {30, 1876.7344},
                                  {45, 3013.4670}, {60, 4507.1821}, {70, 5944.0085},
                                  {80, 8352.2312}};
    for (const auto &r : recorded) EXPECT_NEAR(meridional_parts(r[0]), r[1], 0.01) << r[0];

    // The closed form of the isometric latitude, which the series approximates:
    // psi = atanh(sin L) - e atanh(e sin L), in minutes of arc.
    const double e = std::sqrt(1 - std::pow(6356583.8 / 6378206.4, 2));
    for (double lat = 0; lat <= 80; lat += 0.5) {
        double s = std::sin(lat * M_PI / 180);
        double psi = std::atanh(s) - e * std::atanh(e * s);
        EXPECT_NEAR(meridional_parts(lat), psi * 10800 / M_PI, 0.01) << lat;
    }
}

struct RecordedLeg {
    double lat1, lon1, lat2, lon2; // signed degrees, north and east positive
    double rl_course, rl_dist;     // RhumbSolve, Clarke 1866
    double gc_course, gc_dist;     // GeodSolve, unit sphere
};

const RecordedLeg recorded_legs[] = {
    {40.5, -73.8, 49.9, -6.0, 78.868196, 2921.2712, 54.614757, 2820.7377},
    {35.0, 139.8, 37.8, -122.5, 87.969312, 4741.1052, 54.294010, 4478.6048},
    {-33.9, 18.4, -31.9, 115.8, 88.605609, 4931.3082, 120.685517, 4693.8221},
    {1.3, 103.8, 12.8, 45.0, 281.094816, 3585.6601, 284.133430, 3559.9703},
    {-10, 170, 15, -170, 38.595319, 1919.2104, 38.690609, 1914.2041},
    {5, -10, -5, 5, 123.544683, 1085.8016, 123.505101, 1080.7129},
    {60, 5, 62, -5, 292.393168, 314.9936, 296.741794, 314.2577},
    {-25, -45, -40, -60, 220.132311, 1177.1507, 216.305804, 1173.8293},
    {45, -30, 20, -60, 225.059132, 2123.5130, 234.624744, 2111.1546},
    {51, 1, 58.5, 2.5, 6.575762, 452.9800, 5.975685, 452.9580},
    {0, 0, 60, 120, 57.953536, 6784.6849, 26.565051, 6268.6507},
    {70, 20, 75, 40, 50.087324, 467.5669, 41.002512, 465.2469},
    {-20, 100, 30, 120, 21.199200, 3217.7487, 21.598154, 3214.7582},
    {35, 140, 8, -80, 101.785296, 7931.6574, 49.216862, 7367.4495},
    {-33.9, 18.4, 40.5, -73.8, 310.936443, 6812.9638, 304.527737, 6764.0451},
};

TEST(IndependentCheck, RhumbLineAndGreatCircleLegs) {
    for (const RecordedLeg &r : recorded_legs) {
        Pos a = signed_pos(r.lat1, r.lon1), b = signed_pos(r.lat2, r.lon2);
        SCOPED_TRACE(testing::Message()
                     << r.lat1 << "," << r.lon1 << " " << r.lat2 << "," << r.lon2);
        SailedLeg leg = sail(a, b, "RL");
        EXPECT_NEAR(leg.true_course, r.rl_course, 0.001);
        EXPECT_NEAR(leg.distance, r.rl_dist, 0.02);
        leg = sail(a, b, "GC");
        EXPECT_NEAR(leg.true_course, r.gc_course, 0.0001);
        EXPECT_NEAR(leg.distance, r.gc_dist, 0.005);
    }
}

TEST(IndependentCheck, GreatCircleVertices) {
    struct Recorded {
        double lat1, lon1, lat2, lon2, vertex_lat, vertex_lon; // signed degrees
    } recorded[] = {
        {40.5, -73.8, 49.9, -6.0, 51.688140, -26.238574},
        {35.0, 139.8, 37.8, -122.5, 48.304639, -168.791267},
        {-33.9, 18.4, -31.9, 115.8, -44.455465, 65.174788},
        {35, 140, 8, -80, 51.665494, -163.619543},
        {-33.9, 18.4, 40.5, -73.8, -46.858128, 69.368901}, // behind the start
        {45, -30, 20, -60, 54.791100, 15.117511},          // behind, across Greenwich
        {-10, 170, 15, -170, -52.003173, 87.917438},
    };
    for (const Recorded &r : recorded) {
        GcVertex v = vertex_of(signed_pos(r.lat1, r.lon1), signed_pos(r.lat2, r.lon2));
        double lat = v.latitude * deg * (r.lat1 < 0 ? -1 : 1);
        double lon = v.lon.letter == Hemisphere::west ? -v.lon.value : v.lon.value;
        EXPECT_NEAR(lat, r.vertex_lat, 0.0001) << r.lat1 << "," << r.lon1;
        EXPECT_NEAR(lon, r.vertex_lon, 0.0001) << r.lat1 << "," << r.lon1;
    }
}

} // namespace
