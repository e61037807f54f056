// voyroute import: RTZ 1.0, 1.1 and 1.2 routes and GPX files made into voyage files
// that voyalog's own reader loads, the round trip export -> import, and the refusals.
#include "route/route_command.h"
#include "route/route_import.h"
#include "screens/load_save.h"
#include "screens/position_entry.h"
#include "screens/voyage_compute.h"
#include "setup/setup_record.h"
#include "tests/route/sample_voyages.h"
#include "tests/support/program_test.h"
#include "voyagefile/voyage_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class RouteImport : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        keys.set_now({2026, 12, 24, 6, 0, 0});
        copy_sample_folder();
        ASSERT_TRUE(read_setup_file());
    }
    int voyroute(const std::vector<std::string> &args) {
        out.str(""), err.str("");
        return voyroute_run(args, out, err);
    }
    // Imports xml as NAME and loads NAME.DAT with voyalog's reader into the store.
    void import_and_load(const std::string &xml, const std::string &name,
                         const std::string &file = "route.rtz") {
        write(file, xml);
        ASSERT_EQ(voyroute({"import", file, name}), 0) << err.str();
        ASSERT_TRUE(load_voyage_file(name));
    }
    // The waypoint files of the waypoint folder, to see that nothing was written.
    std::vector<std::string> voyage_files() {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator("C"))
            names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::ostringstream out, err;
};

// The entered fields of one waypoint as the store holds them after the load.
struct Expected {
    std::string label, lat_text, lon_text, lat_compact, lon_compact, track;
    float speed;
};

void expect_waypoints(const std::vector<Expected> &expected) {
    ASSERT_EQ(voyage.wp_count, int(expected.size()) - 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        const Waypoint &w = wp[i];
        const Expected &e = expected[i];
        SCOPED_TRACE("waypoint " + std::to_string(i));
        EXPECT_EQ(w.label, e.label);
        EXPECT_EQ(w.lat_text, e.lat_text);
        EXPECT_EQ(w.lon_text, e.lon_text);
        EXPECT_EQ(hemisphere_letter(w.lat_hemi), e.lat_text.substr(e.lat_text.size() - 1));
        EXPECT_EQ(hemisphere_letter(w.lon_hemi), e.lon_text.substr(e.lon_text.size() - 1));
        EXPECT_EQ(w.lat_compact, e.lat_compact);
        EXPECT_EQ(w.lon_compact, e.lon_compact);
        EXPECT_EQ(track_text(w.track_type), e.track);
        EXPECT_FLOAT_EQ(w.speed, e.speed);
    }
}

// The derived fields in the file are exactly what voyalog's leg computation gives
// for the positions typed as the file shows them.
void expect_computed_as_voyalog_computes() {
    const VoyageData loaded = voyage_in_memory();
    for (int i = 0; i <= voyage.wp_count; ++i) {
        wp[i].lat_deg = read_coordinate(wp[i].lat_text, CoordinateKind::latitude, "")->deg;
        wp[i].lon_deg = read_coordinate(wp[i].lon_text, CoordinateKind::longitude, "")->deg;
    }
    compute_voyage_quiet(1);
    EXPECT_EQ(format_voyage(loaded), format_voyage(voyage_in_memory()));
    put_voyage_in_memory(loaded);
}

// RTZ 1.1: ids not in rising order, the four quadrants, the equator and the 180th
// meridian crossed, a defaultWaypoint leg, a calculated schedule with the ETD.
const char *const rtz11_route = R"(<?xml version="1.0" encoding="UTF-8"?>
<route xmlns="http://www.cirm.org/RTZ/1/1" version="1.1">
  <routeInfo routeName="PACIFIC TEST"/>
  <waypoints>
    <defaultWaypoint radius="0.5"><leg geometryType="Orthodrome" speedMin="14" speedMax="18"/></defaultWaypoint>
    <waypoint id="30" name="Port A"><position lat="10.5" lon="170.25"/></waypoint>
    <waypoint id="10" name="SOUTH OF THE LINE"><position lat="-0.5" lon="179.5"/></waypoint>
    <waypoint id="20"><position lat="-5.000" lon="-179.000"/>
      <leg geometryType="Loxodrome" speedMax="12.5"/></waypoint>
    <waypoint id="5" name="  End, harbour &quot;X&quot; &amp; co  "><position lat="2.0" lon="-170.04"/></waypoint>
  </waypoints>
  <schedules>
    <schedule id="1">
      <calculated>
        <scheduleElement waypointId="30" etd="2027-01-01T12:00:00Z"/>
        <scheduleElement waypointId="05" eta="2027-01-09T00:00:00Z" speed="16"/>
      </calculated>
    </schedule>
  </schedules>
</route>
)";

TEST_F(RouteImport, Rtz11RouteLoadsInVoyalogAsTyped) {
    import_and_load(rtz11_route, "PACIFICW");
    EXPECT_EQ(out.str(), "voyroute: wrote C/PACIFICW.DAT (4 waypoints)\n");
    expect_waypoints({
        {"Port A", "10-30.0 N", "170-15.0 E", "1030N", "17015E", "GC", 14},
        {"SOUTH OF THE LINE", " 0-30.0 S", "179-30.0 E", "0030S", "17930E", "RL", 12.5},
        {"", " 5-00.0 S", "179-00.0 W", "0500S", "17900W", "GC", 16},
        {"End; harbour 'X' & co", " 2-00.0 N", "170-02.4 W", "0200N", "17002W", "RL", 0},
    });
    EXPECT_EQ(voyage.dep_name, "Port A");
    EXPECT_EQ(voyage.arr_name, "End; harbour 'X' & co");
    EXPECT_EQ(voyage.dep_month, "1");
    EXPECT_EQ(wp[0].fixed_time, "011200");
    EXPECT_EQ(wp[0].eta, "011200");
    EXPECT_NE(wp[3].eta, "");
    // Across the 180th meridian the legs are short, not the way round the world.
    EXPECT_LT(wp[2].leg_dist, 400);
    EXPECT_GT(wp[1].course, 90);
    EXPECT_LT(wp[1].course, 180);
    EXPECT_GT(wp[2].course, 0); // north-east, back across the equator
    EXPECT_LT(wp[2].course, 90);
    expect_computed_as_voyalog_computes();
}

// RTZ 1.0: its own namespace and "sheduleElement", geometry types in small letters,
// a manual schedule only, a zone in the ETD.
TEST_F(RouteImport, Rtz10RouteWithManualSchedule) {
    import_and_load(R"(<route xmlns="http://www.cirm.org/RTZ/1/0" version="1.0">
  <routeInfo routeName="R10"/>
  <waypoints>
    <waypoint id="1" name="A"><position lat="50.1" lon="-5.05"/></waypoint>
    <waypoint id="2" name="B"><position lat="48.37" lon="-4.5"/><leg geometryType="orthodrome"/></waypoint>
    <waypoint id="3" name="C"><position lat="47" lon="-3"/><leg geometryType="loxodrome"/></waypoint>
  </waypoints>
  <schedules><schedule id="7"><manual>
    <sheduleElement waypointId="1" etd="2026-12-31T23:30:00-01:00"/>
    <sheduleElement waypointId="2" speed="11"/>
    <sheduleElement waypointId="3" speed="9.5"/>
  </manual></schedule></schedules>
</route>)",
                    "ROUTE10W");
    expect_waypoints({
        {"A", "50-06.0 N", "  5-03.0 W", "5006N", "00503W", "GC", 11},
        {"B", "48-22.2 N", "  4-30.0 W", "4822N", "00430W", "RL", 9.5},
        {"C", "47-00.0 N", "  3-00.0 W", "4700N", "00300W", "RL", 0},
    });
    EXPECT_EQ(wp[0].fixed_time, "010030"); // 2027-01-01 00:30 UTC
    EXPECT_EQ(voyage.dep_month, "1");
    expect_computed_as_voyalog_computes();
}

// RTZ 1.2: leg extensions, speedMax alone, a "+" sign, no schedule.
TEST_F(RouteImport, Rtz12RouteWithLegSpeeds) {
    import_and_load(R"(<route xmlns="http://www.cirm.org/RTZ/1/2" version="1.2">
  <routeInfo routeName="R12"/>
  <waypoints>
    <waypoint id="2" name="ONE"><position lat="+12.5" lon="100.999"/></waypoint>
    <waypoint id="1" name="TWO"><position lat="12.25" lon="101.5"/>
      <leg geometryType="Orthodrome" speedMax="10"><extensions><extension manufacturer="X" name="y"/></extensions></leg>
    </waypoint>
  </waypoints>
</route>)",
                    "ROUTE12");
    expect_waypoints({
        {"ONE", "12-30.0 N", "100-59.9 E", "1230N", "10100E", "GC", 10},
        {"TWO", "12-15.0 N", "101-30.0 E", "1215N", "10130E", "RL", 0},
    });
    EXPECT_EQ(wp[0].fixed_time, "");
    EXPECT_EQ(voyage.dep_month, "");
    expect_computed_as_voyalog_computes();
}

// GPX: the first of two routes (with a note), names made ASCII and cut to the
// label width.
TEST_F(RouteImport, GpxRouteTakesTheFirstRoute) {
    import_and_load(R"(<?xml version="1.0"?>
<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="plotter">
  <rte><name>one</name>
    <rtept lat="57.7" lon="11.9"><name>G&#246;teborg, inner harbour</name></rtept>
    <rtept lat="57.6" lon="11.5"><name><![CDATA[Vinga light & the long way out to sea]]></name></rtept>
  </rte>
  <rte><rtept lat="1" lon="1"/><rtept lat="2" lon="2"/></rte>
</gpx>)",
                    "GOTEBORG", "route.gpx");
    EXPECT_EQ(err.str(),
              "voyroute: route.gpx: note: the file holds 2 routes; the first was taken\n");
    expect_waypoints({
        {"G?teborg; inner harbour", "57-42.0 N", " 11-54.0 E", "5742N", "01154E", "RL", 0},
        {"Vinga light & the long way out", "57-36.0 N", " 11-30.0 E", "5736N", "01130E", "RL", 0},
    });
    expect_computed_as_voyalog_computes();
}

TEST_F(RouteImport, GpxSingleTrackWhenThereIsNoRoute) {
    import_and_load(R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="x">
  <wpt lat="0" lon="0"/>
  <trk><trkseg><trkpt lat="-33.9" lon="18.4"/></trkseg>
       <trkseg><trkpt lat="-34.4" lon="18.5"/><trkpt lat="-34.8" lon="20.0"/></trkseg></trk>
</gpx>)",
                    "CAPE", "track.gpx");
    expect_waypoints({
        {"", "33-54.0 S", " 18-24.0 E", "3354S", "01824E", "RL", 0},
        {"", "34-24.0 S", " 18-30.0 E", "3424S", "01830E", "RL", 0},
        {"", "34-48.0 S", " 20-00.0 E", "3448S", "02000E", "RL", 0},
    });
}

// Export then import keeps every position to a tenth of a minute, the labels (a
// waypoint without one, written as "WP n", comes back without one) and the track
// types (a coastal leg comes back as a rhumb line).
TEST_F(RouteImport, ExportThenImportKeepsPositionsAndTracks) {
    for (const std::string &name : test::sample_voyages()) {
        for (const char *format : {"rtz", "gpx"}) {
            SCOPED_TRACE(name + "." + format);
            ASSERT_TRUE(load_voyage_file(name));
            const VoyageData original = voyage_in_memory();
            const std::string route = std::string("back.") + format;
            ASSERT_EQ(voyroute({"export", "C/" + name + ".DAT", route, "--force"}), 0);
            ASSERT_EQ(voyroute({"import", route, "BACKBACK", "--force"}), 0) << err.str();
            ASSERT_TRUE(load_voyage_file("BACKBACK"));
            ASSERT_EQ(voyage.wp_count, original.header.wp_count);
            for (int i = 0; i <= voyage.wp_count; ++i) {
                const Waypoint &before = original.points[i];
                EXPECT_EQ(wp[i].lat_text, before.lat_text) << i;
                EXPECT_EQ(wp[i].lon_text, before.lon_text) << i;
                EXPECT_EQ(wp[i].lat_compact, before.lat_compact) << i;
                EXPECT_EQ(wp[i].lon_compact, before.lon_compact) << i;
                EXPECT_EQ(wp[i].label, before.label) << i;
                if (std::string(format) == "rtz" && i < voyage.wp_count) {
                    EXPECT_EQ(wp[i].track_type, before.track_type == TrackType::coastal
                                                    ? TrackType::rhumb_line
                                                    : before.track_type);
                    EXPECT_FLOAT_EQ(wp[i].speed, before.speed);
                }
            }
            if (std::string(format) == "rtz") {
                EXPECT_EQ(wp[0].fixed_time, original.points[0].fixed_time);
            }
        }
    }
}

TEST_F(RouteImport, ExistingVoyageFileIsKeptWithoutForce) {
    const std::string before = read("C/SHORT.DAT");
    write("route.rtz", rtz11_route);
    EXPECT_EQ(voyroute({"import", "route.rtz", "short"}), 1);
    EXPECT_EQ(err.str(), "voyroute: C/SHORT.DAT exists; give --force to replace it\n");
    EXPECT_EQ(read("C/SHORT.DAT"), before);
    EXPECT_EQ(voyroute({"import", "route.gpx", "SHORT.dat", "--force"}), 1); // no such route file
    EXPECT_EQ(read("C/SHORT.DAT"), before);
    write("route.gpx", R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="x">
      <rte><rtept lat="1" lon="1"/><rtept lat="2" lon="2"/></rte></gpx>)");
    EXPECT_EQ(voyroute({"import", "route.gpx", "SHORT.dat", "--force"}), 0) << err.str();
    ASSERT_TRUE(load_voyage_file("SHORT"));
    EXPECT_EQ(wp[1].lat_text, " 2-00.0 N");
}

// Route files voyroute refuses: the message names the problem and the element, the
// status is 1 and nothing is written.
TEST_F(RouteImport, RefusedRoutesWriteNothing) {
    auto rtz = [](const std::string &waypoints, const std::string &rest = "") {
        return "<route xmlns=\"http://www.cirm.org/RTZ/1/1\" version=\"1.1\">\n"
               "<routeInfo routeName=\"R\"/>\n<waypoints>\n" +
               waypoints + "</waypoints>\n" + rest + "</route>\n";
    };
    auto point = [](int id, const std::string &lat, const std::string &lon,
                    const std::string &leg = "") {
        return "<waypoint id=\"" + std::to_string(id) + "\"><position lat=\"" + lat + "\" lon=\"" +
               lon + "\"/>" + leg + "</waypoint>\n";
    };
    std::string many;
    for (int i = 0; i < 62; ++i) many += point(i, "1", std::to_string(i));
    const std::string two = point(1, "1", "1") + point(2, "2", "2");
    write("secret.txt", "SECRET");
    struct Case {
        std::string xml, message;
    } cases[] = {
        {rtz(many), "62 waypoints in line 3, <waypoints>; a voyage holds at most 61"},
        {rtz(point(1, "1", "1")), "1 waypoint in the route; a route needs at least 2"},
        {rtz(""), "0 waypoints in the route; a route needs at least 2"},
        {rtz(point(1, "1", "1") + point(2, "95.5", "2")),
         "waypoint 2 (id 2): line 5, <position> lat=\"95.5\" is out of range (-90 to 90)"},
        {rtz(point(1, "1", "1") + std::string(99999, '\n') + point(2, "95.5", "2")),
         "waypoint 2 (id 2): line 100004, <position> lat=\"95.5\" is out of range (-90 to 90)"},
        {rtz(point(1, "1&#10;voyroute: wrote C/FAKE.DAT", "1") + point(2, "2", "2")),
         "waypoint 1 (id 1): line 4, <position> lat=\"1?voyroute: wrote C/FAKE.DAT\" is no "
         "number\n"},
        {rtz(point(1, "1", "1") + point(2, "2", "2", "<leg geometryType=\"Lox&#13;o\u009b2J\"/>")),
         "waypoint 2 (id 2): line 5, <leg> geometryType=\"Lox?o?2J\" is neither Loxodrome nor "
         "Orthodrome\n"},
        {rtz(point(1, "1." + std::string(100000, '9') + "x", "1") + point(2, "2", "2")),
         "waypoint 1 (id 1): line 4, <position> lat=\"1.99999999999999999999999999999999999999"
         "...\" is no number\n"},
        {"<" + std::string(50, 'r') + " xmlns=\"urn:\u00e9\"/>",
         "line 1, <" + std::string(40, 'r') +
             "...> in namespace \"urn:\u00e9\" is no RTZ 1.0, 1.1 or 1.2 route nor a GPX 1.1 "
             "file\n"},
        {"<route xmlns=\"" + std::string(39, 'u') + "\u00e9\"/>",
         "line 1, <route> in namespace \"" + std::string(39, 'u') +
             "...\" is no RTZ 1.0, 1.1 or 1.2 route nor a GPX 1.1 file\n"},
        {"<route xmlns=\"urn:x&#10;y\"/>",
         "line 1, <route> in namespace \"urn:x?y\" is no RTZ 1.0, 1.1 or 1.2 route nor a GPX "
         "1.1 file\n"},
        {rtz(point(1, "1", "-180.01") + point(2, "2", "2")),
         "waypoint 1 (id 1): line 4, <position> lon=\"-180.01\" is out of range (-180 to 180)"},
        {rtz(point(1, "1,5", "1") + point(2, "2", "2")),
         "waypoint 1 (id 1): line 4, <position> lat=\"1,5\" is no number"},
        {rtz(point(1, "1e1", "1") + point(2, "2", "2")),
         "waypoint 1 (id 1): line 4, <position> lat=\"1e1\" is no number"},
        {rtz("<waypoint id=\"1\"/>" + point(2, "2", "2")),
         "waypoint 1 (id 1): line 4, <waypoint> has no <position>"},
        {rtz(point(1, "1", "1") + point(1, "2", "2")),
         "waypoint 2 (id 1): the id is already used by waypoint 1 (id 1) (ids must be unique)"},
        {rtz(point(1, "1", "1") + point(2, "2", "2", "<leg geometryType=\"Curved\"/>")),
         "waypoint 2 (id 2): line 5, <leg> geometryType=\"Curved\" is neither Loxodrome nor "
         "Orthodrome"},
        {rtz(point(1, "1", "1") + point(2, "2", "2", "<leg speedMin=\"-3\"/>")),
         "waypoint 2 (id 2): line 5, <leg> speedMin=\"-3\" is no speed of 0 to 99.9 knots"},
        {rtz(two, "<schedules><schedule id=\"1\"><calculated><scheduleElement waypointId=\"1\" "
                  "etd=\"tomorrow\"/></calculated></schedule></schedules>\n"),
         "waypoint 1 (id 1): line 7, <scheduleElement> etd=\"tomorrow\" is no date and time"},
        {rtz(two).substr(0, 120), "line 4: malformed XML: "},
        {"", "the file is empty"},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE route [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
         "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n" +
             rtz(two),
         "line 2: a DOCTYPE (document type declaration, which could declare entities) is not "
         "accepted"},
        {"<!DOCTYPE route [<!ENTITY leak SYSTEM \"secret.txt\">]>\n" +
             rtz(point(1, "1", "1") + "<waypoint id=\"2\" name=\"&leak;\"><position lat=\"2\" "
                                      "lon=\"2\"/></waypoint>"),
         "line 1: a DOCTYPE (document type declaration, which could declare entities) is not "
         "accepted"},
        {"<!DOCTYPE gpx SYSTEM \"http://example.invalid/gpx.dtd\"><gpx/>",
         "line 1: a DOCTYPE (document type declaration, which could declare entities) is not "
         "accepted"},
        {"<route xmlns=\"http://www.cirm.org/RTZ/2/0\"/>",
         "line 1, <route> in namespace \"http://www.cirm.org/RTZ/2/0\" is no RTZ 1.0, 1.1 or 1.2 "
         "route nor a GPX 1.1 file"},
        {"<route><waypoints/></route>", "line 1, <route> in namespace \"\" is no RTZ 1.0, 1.1 or "
                                        "1.2 route nor a GPX 1.1 file"},
        {"<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><trk/><trk/></gpx>",
         "line 1, <gpx> holds no <rte> and 2 <trk>; one route or a single track is needed"},
    };
    const auto before = voyage_files();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xml.substr(0, 200));
        write("bad.rtz", c.xml);
        EXPECT_EQ(voyroute({"import", "bad.rtz", "BADROUTE"}), 1);
        const std::string message = err.str();
        EXPECT_EQ(message.substr(0, 19 + c.message.size()), "voyroute: bad.rtz: " + c.message)
            << message;
        EXPECT_EQ(message.find("SECRET"), std::string::npos);
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(voyage_files(), before);
}

TEST_F(RouteImport, FileOverTenMegabytesIsRefusedUnread) {
    const std::string two = "<waypoint id=\"1\"><position lat=\"1\" lon=\"1\"/></waypoint>"
                            "<waypoint id=\"2\"><position lat=\"2\" lon=\"2\"/></waypoint>";
    std::string xml = "<route xmlns=\"http://www.cirm.org/RTZ/1/1\" version=\"1.1\"><routeInfo "
                      "routeName=\"R\"/><waypoints>" +
                      two + "</waypoints></route>\n";
    const std::string comment = "<!--" + std::string(1000, 'x') + "-->\n";
    while (xml.size() + comment.size() <= max_route_file_size) xml += comment;
    xml += std::string(max_route_file_size - xml.size(), '\n');
    write("big.rtz", xml);
    EXPECT_EQ(voyroute({"import", "big.rtz", "BIG"}), 0) << err.str(); // exactly 10 MB
    write("big.rtz", xml + " ");
    EXPECT_EQ(voyroute({"import", "big.rtz", "BIGGER"}), 1);
    EXPECT_EQ(err.str(), "voyroute: big.rtz: the file is larger than 10 MB\n");
    EXPECT_FALSE(exists("C/BIGGER.DAT"));
}

// Inputs made to exhaust the parser, each under the 10 MB limit, are refused as soon
// as a limit is passed (or read, at the limits), where libxml2 alone would take hours
// over the attributes of one element. The route tests run with a ctest time limit.
TEST_F(RouteImport, InputsMadeToExhaustTheParserEndAtALimit) {
    auto rtz = [](const std::string &attributes, const std::string &extensions = "") {
        return "<route xmlns=\"http://www.cirm.org/RTZ/1/1\" version=\"1.1\"><routeInfo/>" +
               extensions + "<waypoints><waypoint id=\"1\"" + attributes +
               "><position lat=\"1\" lon=\"1\"/></waypoint><waypoint id=\"2\"><position "
               "lat=\"2\" lon=\"2\"/></waypoint></waypoints></route>\n";
    };
    // before i after, for i from 0 to count - 1.
    auto repeated = [](const std::string &before, const std::string &after, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += before + std::to_string(i) + after;
        return text;
    };
    auto nested = [](int depth) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) open += "<e>", close += "</e>";
        return "<extensions>" + open + close + "</extensions>";
    };
    // 10 MB of elements at the limits: 100 attributes each, 32 namespaces in scope.
    const std::string at_limit = "<e " + repeated("p0:a", "=\"1\" ", 100) + "/>";
    const std::string ns = repeated(" xmlns:p", "=\"urn:x\"", 31);
    std::string full = "<extensions" + ns + ">";
    while (full.size() < max_route_file_size - 1000) full += at_limit;
    full += "</extensions>";
    struct Case {
        std::string xml, message; // "" = read
    } cases[] = {
        {rtz(repeated(" a", "=\"1\"", 800'000)), "line 1: an element has more than 100 attributes"},
        {rtz(repeated(" a", "=\"1\"", 100)), "line 1: an element has more than 100 attributes"},
        {rtz(repeated(" a", "=\"1\"", 99)), ""},
        {rtz(repeated(" xmlns:p", "=\"urn:x\"", 400'000)),
         "line 1: more than 32 namespaces are declared in scope"},
        {rtz("", nested(1'000'000)), "line 1: elements are nested more than 64 deep"},
        {rtz("", nested(62)), ""},
        {rtz("", nested(63)), "line 1: elements are nested more than 64 deep"},
        {rtz("", full), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xml.substr(0, 200));
        ASSERT_LE(c.xml.size(), max_route_file_size);
        const ImportedRoute route = read_route(c.xml);
        EXPECT_EQ(route.error, c.message);
        EXPECT_EQ(route.voyage.has_value(), c.message.empty());
    }
}

TEST_F(RouteImport, NamesFollowTheRulesOfTheSaveScreen) {
    write("route.rtz", rtz11_route);
    struct Case {
        std::string name;
        int status;
        std::string message;
    } cases[] = {
        {"ABCDEFGHI", 2, "ABCDEFGHI: a voyage file name has at most 8 characters"},
        {"", 2, "the voyage file name is empty"},
        {"pacific", 1,
         "PACIFIC: the route has a departure time, so the voyage is a working "
         "file and needs a name of exactly 8 characters"},
    };
    const auto before = voyage_files();
    for (const Case &c : cases) {
        EXPECT_EQ(voyroute({"import", "route.rtz", c.name}), c.status) << c.name;
        EXPECT_EQ(err.str(), "voyroute: " + c.message + "\n");
    }
    // Names the save screen refuses; each is said as upper-cased, without ".DAT".
    for (const char *name : {"*.DAT", "A?B", " AB", "AB ", "AB .dat", "A,B", "\"Q\"", "..", "..DAT",
                             ".DAT.DAT", "../X", "\xc3\x84\xc3\x96"}) {
        EXPECT_EQ(voyroute({"import", "route.rtz", name}), 2) << name;
        EXPECT_EQ(err.str(), "voyroute: " + file_name_answer(name) +
                                 ": is no name voyalog saves under (ASCII, no blank at either "
                                 "end, no \".\" first, none of / \\ : * ? , \" ..)\n");
    }
    EXPECT_EQ(voyage_files(), before);
    EXPECT_EQ(voyroute({"import", "route.rtz", "pacificw.dat"}), 0);
    EXPECT_TRUE(exists("C/PACIFICW.DAT"));
}

TEST_F(RouteImport, NeedsTheSetUpFileOfTheCurrentFolder) {
    fs::remove("VOYALOG.PRM");
    write("route.rtz", rtz11_route);
    EXPECT_EQ(voyroute({"import", "route.rtz", "PACIFICW"}), 1);
    EXPECT_EQ(err.str(), "voyroute: VOYALOG.PRM: cannot be read here\n");
}

TEST(RouteLabels, NamesBecomeSafeLabels) {
    struct Case {
        std::string name, label;
    } cases[] = {
        {"  plain  ", "plain"},
        {"a,b\"c", "a;b'c"},
        {"tab\there\nnew", "tab here new"},
        {"\xc3\xa5ngholmen \xe2\x82\xac", "?ngholmen ?"},
        {std::string(40, 'x'), std::string(30, 'x')},
        {std::string(29, 'x') + " y", std::string(29, 'x')},
    };
    for (const Case &c : cases) EXPECT_EQ(label_text(c.name), c.label) << c.name;
}

} // namespace

namespace {

// The fuzz corpus, and inputs that once failed, read without fault; what is taken
// is a voyage that the voyage file holds.
TEST(RouteFuzzInputs, AreReadWithoutFault) {
    for (const char *dir : {"/tests/fuzz/route-corpus", "/tests/fuzz/route-regressions"}) {
        const fs::path folder = std::string(VOYALOG_SOURCE_DIR) + dir;
        if (!fs::exists(folder)) continue;
        for (const auto &entry : fs::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            ImportedRoute route = read_route(text.str());
            if (route.voyage)
                EXPECT_TRUE(parse_voyage(format_voyage(*route.voyage))) << entry.path();
            else
                EXPECT_FALSE(route.error.empty()) << entry.path();
        }
    }
}

} // namespace
