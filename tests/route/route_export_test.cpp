// voyroute export: the sample voyages as RTZ and GPX routes, compared with the
// expected files and checked against the rules of the RTZ 1.1 schema.
#include "route/route_command.h"
#include "route/route_export.h"
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const char *const rtz11 = "http://www.cirm.org/RTZ/1/1";

std::string source_file(const std::string &path) {
    std::ifstream in(std::string(VOYALOG_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// --- The rules of the RTZ 1.1 schema that a route of voyroute can break. ---------

struct Rules {
    std::vector<std::string> broken;
    std::set<std::string> ids;

    void fail(const xmlNode *node, const std::string &what) {
        broken.push_back("line " + std::to_string(xmlGetLineNo(node)) + " <" +
                         reinterpret_cast<const char *>(node->name) + ">: " + what);
    }
    static std::optional<std::string> attr(const xmlNode *node, const char *name) {
        xmlChar *value = xmlGetNoNsProp(node, BAD_CAST name);
        if (!value) return std::nullopt;
        std::string text(reinterpret_cast<const char *>(value));
        xmlFree(value);
        return text;
    }
    static std::vector<const xmlNode *> elements(const xmlNode *parent) {
        std::vector<const xmlNode *> found;
        for (const xmlNode *c = parent->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE) found.push_back(c);
        return found;
    }
    static std::string name(const xmlNode *node) {
        return reinterpret_cast<const char *>(node->name);
    }

    // The children of parent in the schema's sequence: each name between min and
    // max times, in this order, nothing else, all in the RTZ 1.1 namespace.
    struct Slot {
        const char *name;
        int min, max;
    };
    void sequence(const xmlNode *parent, std::initializer_list<Slot> slots) {
        auto children = elements(parent);
        size_t at = 0;
        for (const Slot &slot : slots) {
            int count = 0;
            while (at < children.size() && name(children[at]) == slot.name) {
                if (!children[at]->ns ||
                    std::string(reinterpret_cast<const char *>(children[at]->ns->href)) != rtz11)
                    fail(children[at], "not in the RTZ 1.1 namespace");
                ++count, ++at;
            }
            if (count < slot.min || count > slot.max)
                fail(parent, std::to_string(count) + " <" + slot.name + ">");
        }
        if (at < children.size()) fail(children[at], "out of the schema's order");
    }
    void decimal(const xmlNode *node, const char *attribute, double low, double high,
                 bool high_included = true) {
        auto value = attr(node, attribute);
        if (!value) return;
        static const std::regex form(R"([+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+))");
        if (!std::regex_match(*value, form)) return fail(node, std::string(attribute) + " form");
        double v = std::stod(*value);
        if (v < low || v > high || (!high_included && v == high))
            fail(node, std::string(attribute) + " out of range");
    }
    void non_negative_integer(const xmlNode *node, const char *attribute) {
        auto value = attr(node, attribute);
        if (!value || !std::regex_match(*value, std::regex("[+]?[0-9]+")))
            fail(node, std::string(attribute) + " is no non-negative integer");
    }
    void date_time(const xmlNode *node, const char *attribute) {
        auto value = attr(node, attribute);
        static const std::regex form(
            R"(-?[0-9]{4,}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\.[0-9]+)?(Z|[+-][0-9]{2}:[0-9]{2})?)");
        if (value && !std::regex_match(*value, form)) fail(node, std::string(attribute) + " form");
    }
    void leg(const xmlNode *node) {
        auto type = attr(node, "geometryType");
        if (type && *type != "Loxodrome" && *type != "Orthodrome") fail(node, "geometryType");
        decimal(node, "speedMin", 0, 1e9);
        decimal(node, "speedMax", 0, 1e9);
    }
    void waypoint(const xmlNode *node) {
        sequence(node, {{"position", 1, 1}, {"leg", 0, 1}, {"extensions", 0, 1}});
        non_negative_integer(node, "id");
        if (auto id = attr(node, "id"); id && !ids.insert(*id).second) fail(node, "id used twice");
        for (const xmlNode *child : elements(node)) {
            if (name(child) == "position") {
                if (!attr(child, "lat") || !attr(child, "lon")) fail(child, "lat and lon needed");
                decimal(child, "lat", -90, 90);
                decimal(child, "lon", -180, 180, false);
            }
            if (name(child) == "leg") leg(child);
        }
    }
    void schedule_elements(const xmlNode *part) {
        sequence(part, {{"scheduleElement", 0, 1000}, {"extensions", 0, 1}});
        for (const xmlNode *element : elements(part)) {
            non_negative_integer(element, "waypointId");
            if (!ids.count(attr(element, "waypointId").value_or("")))
                fail(element, "waypointId names no waypoint");
            date_time(element, "etd");
            date_time(element, "eta");
            decimal(element, "speed", 0, 1e9);
        }
    }
    void route(const xmlNode *root) {
        if (name(root) != "route" || !root->ns ||
            std::string(reinterpret_cast<const char *>(root->ns->href)) != rtz11)
            return fail(root, "no RTZ 1.1 route");
        if (attr(root, "version") != "1.1") fail(root, "version");
        sequence(
            root,
            {{"routeInfo", 1, 1}, {"waypoints", 1, 1}, {"schedules", 0, 1}, {"extensions", 0, 1}});
        for (const xmlNode *part : elements(root)) {
            if (name(part) == "routeInfo" && !attr(part, "routeName")) fail(part, "no routeName");
            if (name(part) == "waypoints") {
                sequence(part,
                         {{"defaultWaypoint", 0, 1}, {"waypoint", 2, 61}, {"extensions", 0, 1}});
                for (const xmlNode *w : elements(part))
                    if (name(w) == "waypoint") waypoint(w);
            }
            if (name(part) == "schedules") {
                sequence(part, {{"schedule", 0, 100}, {"extensions", 0, 1}});
                for (const xmlNode *s : elements(part)) {
                    non_negative_integer(s, "id");
                    sequence(s, {{"manual", 0, 1}, {"calculated", 0, 1}, {"extensions", 0, 1}});
                    for (const xmlNode *p : elements(s)) schedule_elements(p);
                }
            }
        }
    }
};

// What an RTZ 1.1 text breaks of the schema's rules; empty when it keeps them all.
std::vector<std::string> rtz_rules_broken(const std::string &xml) {
    xmlDocPtr doc = xmlReadMemory(xml.data(), int(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return {"not well-formed"};
    Rules rules;
    rules.route(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    return rules.broken;
}

class RouteExport : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        keys.set_now({2026, 12, 24, 6, 0, 0});
        fs::copy(std::string(VOYALOG_SOURCE_DIR) + "/sample", folder, fs::copy_options::recursive);
    }
    int voyroute(const std::vector<std::string> &args) {
        out.str(""), err.str("");
        return voyroute_run(args, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(RouteExport, SampleVoyagesGiveTheExpectedRoutesThatKeepTheRtzRules) {
    for (const char *voyage : {"ATLANTIC", "CHANNEL", "SHORT"}) {
        for (const char *extension : {"rtz", "gpx"}) {
            const std::string route = std::string(voyage) + "." + extension;
            ASSERT_EQ(voyroute({"export", std::string("C/") + voyage + ".DAT", route}), 0)
                << err.str();
            EXPECT_EQ(read(route), source_file("tests/route/expected/" + route)) << route;
            if (std::string(extension) == "rtz") {
                auto broken = rtz_rules_broken(read(route));
                EXPECT_TRUE(broken.empty()) << route << ": " << broken.front();
            }
        }
    }
}

TEST_F(RouteExport, CoastalLegIsNotedOnceAndOnlyForRtz) {
    ASSERT_EQ(voyroute({"export", "C/CHANNEL.DAT", "channel.rtz"}), 0);
    EXPECT_EQ(err.str(), "voyroute: C/CHANNEL.DAT: note: RTZ cannot hold the typed distance of "
                         "a coastal leg; coastal legs are written as Loxodrome legs\n");
    ASSERT_EQ(voyroute({"export", "C/CHANNEL.DAT", "channel.gpx"}), 0);
    EXPECT_EQ(err.str(), "");
    ASSERT_EQ(voyroute({"export", "C/ATLANTIC.DAT", "atlantic.rtz"}), 0);
    EXPECT_EQ(err.str(), "");
}

TEST_F(RouteExport, FormatOptionOutranksTheExtension) {
    ASSERT_EQ(voyroute({"export", "C/SHORT.DAT", "short.xml", "--format", "gpx"}), 0);
    EXPECT_EQ(read("short.xml"), source_file("tests/route/expected/SHORT.gpx"));
    EXPECT_EQ(voyroute({"export", "C/SHORT.DAT", "short.xml"}), 2);
    EXPECT_EQ(err.str(), "voyroute: short.xml: cannot tell the format; name it .rtz or .gpx, or "
                         "give --format rtz|gpx\n");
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

TEST_F(RouteExport, VoyagesThatMakeNoRouteAreRefused) {
    write("C/ONE.DAT",
          "0,\"A\",\"\",\"\",\"\",0,0,0,\"\",\"\",\"\",\"\",0,0,0,0,0,\"\",\"\",\"\",\"\"\r\n"
          "\"50-00.0 N\",\"  5-00.0 W\",\"N\",\"W\",\"5000N\",\"00500W\",\"RL\",\"\",0\r\n"
          "\"\",\"\",\"\",0,0,0,\"\",\"\",\"\",\"\",50,5\r\n\"\",\"\",\"\"\r\n");
    struct Case {
        std::string voyage, message;
    } cases[] = {
        {"C/ONE.DAT", "C/ONE.DAT: has only a departure point; a route needs at least 2 waypoints"},
        {"C/OLDVOY.DAT", "C/OLDVOY.DAT: is a file of the earlier release; load it in voyalog "
                         "once, which converts it"},
        {"VOYALOG.PRM", "VOYALOG.PRM: is no voyage file (damaged or of another kind)"},
        {"C/NONE.DAT", "C/NONE.DAT: cannot be read (no such file, or no plain file)"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(voyroute({"export", c.voyage, "out.rtz"}), 1) << c.voyage;
        EXPECT_EQ(err.str(), "voyroute: " + c.message + "\n");
        EXPECT_FALSE(exists("out.rtz"));
    }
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
    voyage.points[2].track_type = TrackType::great_circle;
    RouteSource source{voyage, "ODD", "SHIP <1>", {2026, 12, 24}};
    const std::string rtz = export_route(source, RouteFormat::rtz).xml;
    EXPECT_TRUE(rtz_rules_broken(rtz).empty());
    EXPECT_NE(rtz.find("routeName=\"A&amp;B &lt;PORT&gt;\""), std::string::npos) << rtz;
    EXPECT_NE(rtz.find("vesselName=\"SHIP &lt;1&gt;\""), std::string::npos);
    EXPECT_NE(rtz.find("name=\"O'NEIL &amp; SONS &quot;X&quot; ?\""), std::string::npos);
    EXPECT_NE(rtz.find("<position lat=\"-10.250000\" lon=\"179.500000\"/>"), std::string::npos);
    EXPECT_NE(rtz.find("<position lat=\"10.250000\" lon=\"-0.500000\"/>"), std::string::npos);
    EXPECT_NE(rtz.find("<position lat=\"-10.250000\" lon=\"-180.000000\"/>"), std::string::npos);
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
        w.lat_deg = cases[i].lat_deg;
        w.lon_text = cases[i].lon_text, w.lon_hemi = hemisphere_of(cases[i].lon_hemi);
        w.lon_deg = cases[i].lon_deg;
    }
    RouteSource source{voyage, "TENTHS", "", {2026, 12, 24}};
    const std::string rtz = export_route(source, RouteFormat::rtz).xml;
    EXPECT_NE(rtz.find("<position lat=\"-33.833333\" lon=\"151.283333\"/>"), std::string::npos)
        << rtz;
    EXPECT_NE(rtz.find("<position lat=\"49.866667\" lon=\"-6.450000\"/>"), std::string::npos);
    EXPECT_NE(rtz.find("<position lat=\"10.250000\" lon=\"25.500000\"/>"), std::string::npos);
    const std::string gpx = export_route(source, RouteFormat::gpx).xml;
    EXPECT_NE(gpx.find("<rtept lat=\"-33.833333\" lon=\"151.283333\">"), std::string::npos);
}

TEST_F(RouteExport, RouteNameFallsBackToOneNameOrTheFileName) {
    RouteSource source{{}, "ROUTE1", "", {}};
    EXPECT_EQ(route_name(source), "ROUTE1");
    source.voyage.header.arr_name = "BREST";
    EXPECT_EQ(route_name(source), "BREST");
    source.voyage.header.dep_name = "FALMOUTH";
    EXPECT_EQ(route_name(source), "FALMOUTH - BREST");
}

} // namespace
