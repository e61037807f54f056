// voyroute export: the sample voyages as RTZ and GPX routes, compared with the
// expected files and checked against the rules of the RTZ 1.1 schema.
#include "route/route_command.h"
#include "route/route_export.h"
#include "tests/fuzz/route_round_trip.h"
#include "tests/route/rtz_rules.h"

#include "tests/route/sample_voyages.h"
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Reads from the source tree named by VOYALOG_SOURCE_DIR, while the tests' own paths, such as
// C/SHORT.DAT, are relative to the working folder. A file that cannot be opened gives empty text,
// so a missing expected file shows up as a failed comparison. Binary mode keeps line ends byte for
// byte.
std::string source_file(const std::string &path) {
    std::ifstream in(std::string(VOYALOG_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class RouteExport : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The expected routes are fixed text, so the clock is fixed too: a date taken from it must
        // not change from run to run.
        keys.set_now({2026, 12, 24, 6, 0, 0});
        copy_sample_folder();
    }
    // Runs the command in this process and returns its exit code. Both streams are emptied first,
    // so that err.str() afterwards holds the text of the latest call alone and can be compared
    // whole.
    int voyroute(const std::vector<std::string> &args) {
        out.str(""), err.str("");
        return voyroute_run(args, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(RouteExport, SampleVoyagesGiveTheExpectedRoutesThatKeepTheRtzRules) {
    const std::vector<std::string> voyages = test::sample_voyages();
    // Without this an empty list of voyages would skip the loop and pass with nothing compared.
    ASSERT_GE(voyages.size(), 3u);
    for (const std::string &voyage : voyages) {
        for (const char *extension : {"rtz", "gpx"}) {
            // For the voyage SHORT this gives SHORT.rtz and then SHORT.gpx, the same names the
            // files have under tests/route/expected.
            const std::string route = voyage + "." + extension;
            ASSERT_EQ(voyroute({"export", "C/" + voyage + ".DAT", route}), 0) << err.str();
            EXPECT_EQ(read(route), source_file("tests/route/expected/" + route)) << route;
            if (std::string(extension) == "rtz") {
                auto broken = rtz_rules_broken(read(route));
                // The text after << is evaluated on failure alone, so front() is not called on an
                // empty list.
                EXPECT_TRUE(broken.empty()) << route << ": " << broken.front();
            }
        }
    }
}

// The note is no failure: the export still returns 0. Because the whole error text is compared, a
// second copy of the note, one for each coastal leg say, would fail the test.
TEST_F(RouteExport, CoastalLegIsNotedOnceAndOnlyForRtz) {
    ASSERT_EQ(voyroute({"export", "C/CHANNEL.DAT", "channel.rtz"}), 0);
    EXPECT_EQ(err.str(), "voyroute: C/CHANNEL.DAT: note: RTZ cannot hold the typed distance of "
                         "a coastal leg; coastal legs are written as Loxodrome legs\n");
    ASSERT_EQ(voyroute({"export", "C/CHANNEL.DAT", "channel.gpx"}), 0);
    EXPECT_EQ(err.str(), "");
    ASSERT_EQ(voyroute({"export", "C/ATLANTIC.DAT", "atlantic.rtz"}), 0);
    EXPECT_EQ(err.str(), "");
}

// The extension .xml names neither format, so the first call succeeds through --format alone and
// the second, without it, ends with exit code 2.
TEST_F(RouteExport, FormatOptionOutranksTheExtension) {
    ASSERT_EQ(voyroute({"export", "C/SHORT.DAT", "short.xml", "--format", "gpx"}), 0);
    EXPECT_EQ(read("short.xml"), source_file("tests/route/expected/SHORT.gpx"));
    EXPECT_EQ(voyroute({"export", "C/SHORT.DAT", "short.xml"}), 2);
    EXPECT_EQ(err.str(), "voyroute: short.xml: cannot tell the format; name it .rtz or .gpx, or "
                         "give --format rtz|gpx\n");
    // short.xml is still there from the first call, so this fails if the refused call emptied it.
    EXPECT_FALSE(exists("short.xml") && read("short.xml").empty());
}

TEST_F(RouteExport, ExistingRouteIsKeptWithoutForce) {
    write("short.rtz", "mine");
    EXPECT_EQ(voyroute({"export", "C/SHORT.DAT", "short.rtz"}), 1);
    EXPECT_EQ(err.str(), "voyroute: short.rtz exists; give --force to replace it\n");
    EXPECT_EQ(read("short.rtz"), "mine");
    EXPECT_EQ(voyroute({"export", "C/SHORT.DAT", "short.rtz", "--force"}), 0);
    EXPECT_EQ(read("short.rtz"), source_file("tests/route/expected/SHORT.rtz"));
}

// Each case must end with exit code 1, its own message and no output file.
TEST_F(RouteExport, VoyagesThatMakeNoRouteAreRefused) {
    // A voyage file written by hand with a single position, 50 N 5 W: it is read as a voyage and
    // refused for its number of points, not as damaged.
    write("C/ONE.DAT",
          "0,\"A\",\"\",\"\",\"\",0,0,0,\"\",\"\",\"\",\"\",0,0,0,0,0,\"\",\"\",\"\",\"\"\r\n"
          "\"50-00.0 N\",\"  5-00.0 W\",\"N\",\"W\",\"5000N\",\"00500W\",\"RL\",\"\",0\r\n"
          "\"\",\"\",\"\",0,0,0,\"\",\"\",\"\",\"\",50,5\r\n\"\",\"\",\"\"\r\n");
    // Damaged files: speeds that import would refuse as written.
    const std::string short_voyage = read("C/SHORT.DAT");
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // others can then be plain braces.
    for (auto [name, speed] : {std::pair{"FAST", "315.92"},
                               {"HUGE", "339999995214436424907732413799364296704"},
                               {"ROUNDS", "99.91"}}) {
        std::string text = short_voyage;
        // The 10 characters replaced are "12.0",12, with their quotes and commas. The typed text
        // stays 12.0 and only the number after it changes, giving "12.0",315.92, for FAST. The
        // first match belongs to waypoint 0, which the messages below name. If the sample no
        // longer held this text, replace would throw std::out_of_range.
        text.replace(text.find("\"12.0\",12,"), 10, std::string("\"12.0\",") + speed + ",");
        write(std::string("C/") + name + ".DAT", text);
    }
    // ROUNDS tests the edge of the range: 99.91 would be 99.9 at one decimal, yet it is refused,
    // and the message shows two decimals so that the reason can be seen. HUGE has 39 digits before
    // the point, and the message must hold them all.
    struct Case {
        std::string voyage, message;
    } cases[] = {
        {"C/ONE.DAT", "C/ONE.DAT: has only a departure point; a route needs at least 2 waypoints"},
        {"C/OLDVOY.DAT", "C/OLDVOY.DAT: is a file of the earlier release; load it in voyalog "
                         "once, which converts it"},
        {"VOYALOG.PRM", "VOYALOG.PRM: is no voyage file (damaged or of another kind)"},
        {"C/NONE.DAT", "C/NONE.DAT: cannot be read (no such file, or no plain file)"},
        {"C/FAST.DAT", "C/FAST.DAT: waypoint 0 has a speed of 315.92 knots; a route holds 0 to "
                       "99.9"},
        {"C/HUGE.DAT", "C/HUGE.DAT: waypoint 0 has a speed of "
                       "339999995214436424907732413799364296704.00 knots; a route holds 0 to "
                       "99.9"},
        {"C/ROUNDS.DAT", "C/ROUNDS.DAT: waypoint 0 has a speed of 99.91 knots; a route holds 0 "
                         "to 99.9"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(voyroute({"export", c.voyage, "out.rtz"}), 1) << c.voyage;
        EXPECT_EQ(err.str(), "voyroute: " + c.message + "\n");
        // All cases share out.rtz and run without --force, so a file left by one would make the
        // next fail for a different reason.
        EXPECT_FALSE(exists("out.rtz"));
    }
}

// Voyage files kept from fuzzing make routes that keep the RTZ rules and that
// import takes back, or are refused by export; the fuzz target of the round trip.
TEST(RouteRoundTrip, FuzzVoyagesComeBackFromExport) {
    int inputs = 0;
    for (const char *dir : {"/tests/fuzz/corpus", "/tests/fuzz/regressions"}) {
        for (const auto &entry : fs::directory_iterator(std::string(VOYALOG_SOURCE_DIR) + dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            EXPECT_EQ(route_round_trip_fault(text.str()), "") << entry.path();
            ++inputs;
        }
    }
    // Guards against two empty folders, with which the loop would pass without testing anything.
    EXPECT_GT(inputs, 0);
}

// A voyage of unusual texts and positions: names escaped by the writer, signs of the
// four quadrants, 180 E written as -180, no schedule without times.
TEST_F(RouteExport, NamesAreEscapedAndPositionsSigned) {
    VoyageData voyage = test::VoyageBuilder()
                            .names("A&B <PORT>", "")
                            .track("GC")
                            .at(-10.25, 179.5)
                            .at(10.25, -0.5, "O'NEIL & SONS \"X\" \x81")
                            .at(-10.25, 180)
                            .data();
    // Points count from 0 at the departure, so this is the last of the three.
    voyage.points[2].track_type = TrackType::great_circle;
    RouteSource source{voyage, "ODD", "SHIP <1>", {2026, 12, 24}};
    const std::string rtz = export_route(source, RouteFormat::rtz).xml;
    EXPECT_TRUE(rtz_rules_broken(rtz).empty());
    // The arrival name is empty, so the route name is the departure name alone, with no dash.
    EXPECT_NE(rtz.find("routeName=\"A&amp;B &lt;PORT&gt;\""), std::string::npos) << rtz;
    EXPECT_NE(rtz.find("vesselName=\"SHIP &lt;1&gt;\""), std::string::npos);
    // Double quotes are escaped because they enclose the attribute, while the apostrophe can stay.
    // The byte 0x81 comes out as a question mark.
    EXPECT_NE(rtz.find("name=\"O'NEIL &amp; SONS &quot;X&quot; ?\""), std::string::npos);
    EXPECT_NE(rtz.find("<position lat=\"-10.250000\" lon=\"179.500000\"/>"), std::string::npos);
    EXPECT_NE(rtz.find("<position lat=\"10.250000\" lon=\"-0.500000\"/>"), std::string::npos);
    EXPECT_NE(rtz.find("<position lat=\"-10.250000\" lon=\"-180.000000\"/>"), std::string::npos);
    // The last point was given no name and gets one made from its index.
    EXPECT_NE(rtz.find("name=\"WP 2\""), std::string::npos);
    EXPECT_EQ(rtz.find("schedules"), std::string::npos);
    const std::string gpx = export_route(source, RouteFormat::gpx).xml;
    EXPECT_NE(gpx.find("<name>O'NEIL &amp; SONS &quot;X&quot; ?</name>"), std::string::npos);
    EXPECT_NE(gpx.find("<name>A&amp;B &lt;PORT&gt;</name>"), std::string::npos);
}

// A position typed to a tenth of a minute is written as that position, not as the
// single value the voyage file keeps (7 digits: 151-17.0 E is stored as 151.2833,
// which an ECDIS would show as 151 16.998 E). A stored value that is not the
// text's position (no text, or a text that disagrees) is written as stored.
TEST_F(RouteExport, PositionsAreTheTypedPositionsToSixDecimals) {
    VoyageData voyage;
    // wp_count leaves out the departure point, so 2 goes with three points.
    voyage.header.wp_count = 2;
    voyage.points.resize(3);
    struct Case {
        const char *lat_text, *lat_hemi;
        float lat_deg;
        const char *lon_text, *lon_hemi;
        float lon_deg;
    } cases[] = {
        {"33-50.0 S", "S", 33.83333f, "151-17.0 E", "E", 151.2833f},
        {"49-52.0 N", "N", 49.86666f, "  6-27.0 W", "W", 6.45f},
        {"", "N", 10.25f, " 20-00.0 E", "E", 25.5f},
    };
    for (int i = 0; i < 3; ++i) {
        Waypoint &w = voyage.points[i];
        w.lat_text = cases[i].lat_text, w.lat_hemi = hemisphere_of(cases[i].lat_hemi);
        // The stored degrees carry no sign; the hemisphere supplies it, so 33.83333 with S is
        // written as -33.833333.
        w.lat_deg = cases[i].lat_deg;
        w.lon_text = cases[i].lon_text, w.lon_hemi = hemisphere_of(cases[i].lon_hemi);
        w.lon_deg = cases[i].lon_deg;
    }
    RouteSource source{voyage, "TENTHS", "", {2026, 12, 24}};
    const std::string rtz = export_route(source, RouteFormat::rtz).xml;
    // 50 minutes are 0.833333 degrees and 17 minutes 0.283333, so the typed text gives 151.283333
    // where the stored value has only 151.2833.
    EXPECT_NE(rtz.find("<position lat=\"-33.833333\" lon=\"151.283333\"/>"), std::string::npos)
        << rtz;
    EXPECT_NE(rtz.find("<position lat=\"49.866667\" lon=\"-6.450000\"/>"), std::string::npos);
    // The latitude has no text, so the stored 10.25 is used. The longitude text says 20 degrees
    // but 25.5 is stored; they disagree, and the stored value is written.
    EXPECT_NE(rtz.find("<position lat=\"10.250000\" lon=\"25.500000\"/>"), std::string::npos);
    const std::string gpx = export_route(source, RouteFormat::gpx).xml;
    EXPECT_NE(gpx.find("<rtept lat=\"-33.833333\" lon=\"151.283333\">"), std::string::npos);
}

// The names are filled in one at a time: with neither, the file name is used; with one, that name
// alone; with both, departure and arrival joined by a dash.
TEST_F(RouteExport, RouteNameFallsBackToOneNameOrTheFileName) {
    RouteSource source{{}, "ROUTE1", "", {}};
    EXPECT_EQ(route_name(source), "ROUTE1");
    source.voyage.header.arr_name = "BREST";
    EXPECT_EQ(route_name(source), "BREST");
    source.voyage.header.dep_name = "FALMOUTH";
    EXPECT_EQ(route_name(source), "FALMOUTH - BREST");
}

} // namespace
