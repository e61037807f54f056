/*
 * Parses a route's text with libxml2 and walks the tree from the root down, collecting messages
 * for broken rules instead of stopping at the first. The walk checks a level's element sequence
 * and then goes into the children for their attributes. Waypoint ids are gathered on the way and
 * looked up when the schedules are reached, so the lookup depends on the waypoints coming first in
 * the document. Two failures end the work early: text that does not parse and a root that is no
 * RTZ 1.1 route.
 */
#include "tests/route/rtz_rules.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <optional>
#include <regex>
#include <set>

namespace {

const char *const rtz11 = "http://www.cirm.org/RTZ/1/1";

// --- The rules of the RTZ 1.1 schema that a route of voyroute can break. ---------

struct Rules {
    std::vector<std::string> broken;
    // Ids are kept as the text written, so "1" and "01" are two different ids, both here and when
    // a schedule refers to one.
    std::set<std::string> ids;

    void fail(const xmlNode *node, const std::string &what) {
        broken.push_back("line " + std::to_string(xmlGetLineNo(node)) + " <" +
                         reinterpret_cast<const char *>(node->name) + ">: " + what);
    }
    // Only attributes without a namespace count. nullopt means the attribute is absent, which
    // callers can tell apart from one that is present but empty. libxml2 returns a copy that the
    // caller owns, so it is freed once the text is in the string.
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
    // Takes the children greedily, slot by slot, so one misplaced child can give several messages.
    // A waypoint with its leg before its position gives "0 <position>", then takes the leg, then
    // reports the position left over as out of order. Of the leftovers only the first is reported.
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
    // An absent attribute passes here, so a caller that requires one tests for it itself. The form
    // is matched before std::stod because stod throws on text without a number, reads "12abc" as
    // 12 and accepts "1e3".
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
    // Unlike in decimal and date_time, an absent attribute fails here.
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
        // A missing id has just been reported and stays out of the set. For an id already in the
        // set, insert returns false as its second value, which marks the duplicate.
        if (auto id = attr(node, "id"); id && !ids.insert(*id).second) fail(node, "id used twice");
        for (const xmlNode *child : elements(node)) {
            if (name(child) == "position") {
                if (!attr(child, "lat") || !attr(child, "lon")) fail(child, "lat and lon needed");
                decimal(child, "lat", -90, 90);
                // The upper end is left out, so the 180th meridian has to be written as -180: 180
                // fails and 179.9 passes.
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
        // An absent version fails too, since an empty optional is unequal to any text.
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

} // namespace

std::vector<std::string> rtz_rules_broken(const std::string &xml) {
    xmlDocPtr doc = xmlReadMemory(xml.data(), int(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return {"not well-formed"};
    Rules rules;
    rules.route(xmlDocGetRootElement(doc));
    // The messages hold their own copies of names and line numbers, so the tree can go before they
    // are returned.
    xmlFreeDoc(doc);
    return rules.broken;
}
