/*
 * Reads an RTZ or GPX document into a voyage and refuses it with a single message at the first
 * thing it cannot take. read_route parses the text with libxml2 under limits of size, depth and
 * attributes, chooses the reader by the name and namespace of the root element, and has voyage_of
 * turn the points into voyage data. The readers keep track and speed at the point where a leg
 * ends, the voyage at the point where it starts, so voyage_of shifts them by one. Refusals are
 * thrown as Refused and end up as the error text of the result. complete_voyage is a separate
 * step, and the number and range checks near the end also serve the export, which tests its own
 * output with them.
 */
#include "route/route_import.h"

#include "platform/platform.h"
#include "route/route_times.h"
#include "sailing/clock.h"
#include "sailing/text_forms.h"
#include "sailing/voyage_legs.h"
#include "screens/position_entry.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>

namespace {

// The namespace that matches the root is passed on to the RTZ reader, which then finds only
// elements of that same namespace.
const char *const rtz_namespaces[] = {"http://www.cirm.org/RTZ/1/0", "http://www.cirm.org/RTZ/1/1",
                                      "http://www.cirm.org/RTZ/1/2"};
const char *const gpx_namespace = "http://www.topografix.com/GPX/1/1";

// A refusal, thrown while the document is read and caught by read_route.
struct Refused {
    std::string text;
};

// One waypoint as the route file gives it; track and speed of the leg ending there.
struct RoutePoint {
    // Signed degrees, north and east positive. On the first point, track and speed keep their
    // defaults and are not used, since no leg ends there.
    double lat = 0, lon = 0;
    std::string name;
    std::string track = "RL";
    float speed = 0;
    // Without an id the waypoint cannot be matched to a schedule element.
    std::optional<unsigned long long> id;
    std::string where; // "waypoint 3 (id 17)", "rtept 3"
};

// A GPX file fills only points and notes; a departure comes only from the schedule of an RTZ file.
struct RouteRead {
    std::vector<RoutePoint> points;
    std::optional<platform::DateTime> departure;
    std::vector<std::string> notes;
};

using Doc = std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>;

// --- The document ------------------------------------------------------------

// What one parse has met: the input still to hand to the parser, and the refusal
// of a DOCTYPE or of a limit, which stops the parse where it is met.
struct ParseState {
    // A view into the caller's string, which must therefore stay unchanged until the parse is
    // over.
    std::string_view rest;
    xmlParserCtxtPtr parser = nullptr;
    std::string refusal;
};

// For the SAX handlers, which libxml2 calls with the parser as their context. read_piece is
// registered with the ParseState itself and must not use this.
ParseState &state_of(void *context) {
    return *static_cast<ParseState *>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

std::string parser_line(const xmlParserCtxt *parser) {
    return "line " + std::to_string(parser->input ? parser->input->line : 0) + ": ";
}

// The internalSubset event comes as soon as a DOCTYPE has its name, before any of
// its declarations: the parse stops there, so no entity is ever declared.
void refuse_doctype(void *context, const xmlChar *, const xmlChar *, const xmlChar *) {
    auto *parser = static_cast<xmlParserCtxtPtr>(context);
    // The refusal is stored and not thrown, because an exception must not pass through the C
    // functions of libxml2; parse_document throws it once the parser has returned.
    state_of(context).refusal = parser_line(parser) +
                                "a DOCTYPE (document type declaration, which could declare "
                                "entities) is not accepted";
    xmlStopParser(parser);
}

// The limit met by the element being read, "" when none is. libxml2 compares the
// attributes of one start tag with each other and searches the namespaces in scope
// for every prefix, so its time grows with the square of their numbers.
std::string limit_met(const xmlParserCtxt *parser, int attributes) {
    if (attributes > max_attributes_per_element)
        return "an element has more than " + std::to_string(max_attributes_per_element) +
               " attributes";
    // The parser's namespace stack takes two slots for each declaration, the prefix and the URI,
    // hence the half. As with the other limits, a count equal to the limit still passes.
    if (parser->nsNr / 2 > max_namespaces_in_scope)
        return "more than " + std::to_string(max_namespaces_in_scope) +
               " namespaces are declared in scope";
    if (parser->nodeNr > max_element_depth)
        return "elements are nested more than " + std::to_string(max_element_depth) + " deep";
    return "";
}

// Does nothing below the limits; past one it leaves the refusal for parse_document and ends the
// parse.
void stop_at_limit(xmlParserCtxtPtr parser, int attributes) {
    const std::string limit = limit_met(parser, attributes);
    if (limit.empty()) return;
    state_of(parser).refusal = parser_line(parser) + limit;
    xmlStopParser(parser);
}

// The input reaches the parser in pieces of 4 KB. Before each piece the start tag
// being read is measured by the room the parser has made for attributes (maxatts:
// 5 slots an attribute, doubled as it grows, never more than 10 for each attribute
// of the longest tag so far). Half of that measure is taken, so that a tag near the
// limit is counted exactly by start_element; beyond the limits the input ends here,
// and no tag is read whole that would take long to check.
int read_piece(void *context, char *buffer, int room) {
    ParseState &state = *static_cast<ParseState *>(context);
    // Example: with maxatts at 2000 the longest tag so far has at least 200 attributes, and the
    // measure taken is 100. It can therefore refuse early only a tag that is well past the limit.
    const int attributes = state.parser->maxatts / 20;
    if (const std::string limit = limit_met(state.parser, attributes); !limit.empty()) {
        state.refusal = parser_line(state.parser) + limit;
        // A negative result is a read error to libxml2 and ends the input. The refusal set above
        // is what the user sees, as parse_document looks at it before any parser error.
        return -1;
    }
    // Never more than the parser has room for. When nothing is left the size is 0, which libxml2
    // takes as the end of the input.
    const size_t size = std::min({state.rest.size(), size_t(room), size_t(4096)});
    std::memcpy(buffer, state.rest.data(), size);
    state.rest.remove_prefix(size);
    return int(size);
}

// An element's node keeps its line only up to 65535; a later line goes into the
// node's psvi, the field libxml2 itself uses for the lines of text nodes (no schema
// validation runs here), for element_place to read.
void start_element(void *context, const xmlChar *name, const xmlChar *prefix, const xmlChar *uri,
                   int namespace_count, const xmlChar **namespaces, int attribute_count,
                   int defaulted_count, const xmlChar **attributes) {
    auto *parser = static_cast<xmlParserCtxtPtr>(context);
    // The standard handler runs first: it builds the tree node, and only then is parser->node the
    // new element and its depth counted.
    xmlSAX2StartElementNs(context, name, prefix, uri, namespace_count, namespaces, attribute_count,
                          defaulted_count, attributes);
    if (parser->node && parser->input && parser->input->line >= 65535)
        parser->node->psvi = reinterpret_cast<void *>(static_cast<intptr_t>(parser->input->line));
    // libxml2 hands over namespace declarations apart from the ordinary attributes; both add to
    // the cost of a tag, so they are counted together.
    stop_at_limit(parser, attribute_count + namespace_count);
}

// libxml2 reports some failures (of the input's encoding) through its global
// handler as well; the one-line refusal says what is needed.
void ignore_message(void *, const char *, ...) {}

// A libxml2 message normally ends in a line break, which would split the one-line refusal. A null
// message gives an empty text.
std::string first_line(const char *message) {
    std::string text = message ? message : "";
    text = text.substr(0, text.find('\n'));
    return text;
}

// Parses the whole text into a tree or throws Refused. The size is checked before libxml2 sees a
// byte.
Doc parse_document(const std::string &xml) {
    if (xml.size() > max_route_file_size) throw Refused{"the file is larger than 10 MB"};
    if (xml.empty()) throw Refused{"the file is empty"};
    // This handler belongs to the library and not to the one parser, so it stays set after the
    // parse.
    xmlSetGenericErrorFunc(nullptr, ignore_message);
    // Declared before the parser, so it is destroyed after it; the parser holds pointers to this
    // state.
    ParseState state{xml, nullptr, ""};
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> parser(
        xmlCreateIOParserCtxt(nullptr, nullptr, read_piece, nullptr, &state,
                              XML_CHAR_ENCODING_NONE),
        xmlFreeParserCtxt);
    if (!parser) throw Refused{"out of memory"};
    // Both links must be in place before the parse starts: read_piece reaches the parser through
    // the state, the SAX handlers reach the state through the parser.
    state.parser = parser.get();
    parser->_private = &state;
    // Only these two events are replaced; the others keep the default handlers that build the
    // tree.
    parser->sax->internalSubset = refuse_doctype;
    parser->sax->startElementNs = start_element;
    // No network, no entity substitution, no DTD loading, the default size limits.
    xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlParseDocument(parser.get());
    // The tree changes owner before any check, so it is freed as well when one of the refusals
    // below is thrown.
    Doc doc(parser->myDoc, xmlFreeDoc);
    parser->myDoc = nullptr;
    // Comes before the check of well-formedness: a stopped parse is cut short, and its parser
    // error would hide the real reason.
    if (!state.refusal.empty()) throw Refused{state.refusal};
    if (!doc || !parser->wellFormed) {
        const xmlError *error = xmlCtxtGetLastError(parser.get());
        throw Refused{error ? "line " + std::to_string(error->line) +
                                  ": malformed XML: " + first_line(error->message)
                            : "malformed XML"};
    }
    return doc;
}

// A node without a namespace never matches, so a route element with no xmlns is refused by
// read_document.
bool in_namespace(const xmlNode *node, const char *ns) {
    return node->ns && node->ns->href &&
           std::strcmp(reinterpret_cast<const char *>(node->ns->href), ns) == 0;
}

bool is_element(const xmlNode *node, const char *name, const char *ns) {
    return node->type == XML_ELEMENT_NODE && in_namespace(node, ns) &&
           std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

// Direct children only, in document order. A null parent gives an empty list, which lets callers
// chain first_child calls without testing each step.
std::vector<xmlNode *> children(const xmlNode *parent, const char *name, const char *ns) {
    std::vector<xmlNode *> found;
    if (!parent) return found;
    for (xmlNode *child = parent->children; child; child = child->next)
        if (is_element(child, name, ns)) found.push_back(child);
    return found;
}

xmlNode *first_child(const xmlNode *parent, const char *name, const char *ns) {
    auto found = children(parent, name, ns);
    return found.empty() ? nullptr : found.front();
}

// Finds only attributes without a namespace, so a prefixed one of an extension is not mistaken for
// it. An absent attribute gives nullopt, an empty one "". libxml2 returns a copy that must be
// freed here.
std::optional<std::string> attribute(const xmlNode *node, const char *name) {
    if (!node) return std::nullopt;
    xmlChar *value = xmlGetNoNsProp(node, BAD_CAST name);
    if (!value) return std::nullopt;
    std::string text(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return text;
}

// The text of the node and everything inside it, joined; no content gives "".
std::string content(const xmlNode *node) {
    xmlChar *value = xmlNodeGetContent(node);
    std::string text = value ? reinterpret_cast<const char *>(value) : "";
    xmlFree(value);
    return text;
}

// A text of the file as a message shows it, on one line whatever the file holds:
// control characters (line ends, escapes, the C1 controls of UTF-8) become "?", and
// a text longer than 40 bytes is cut, with "...".
std::string shown(const std::string &value) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(value[i]); };
    std::string text;
    size_t i = 0;
    // The limit counts bytes of the result. A C1 control takes two bytes of the input but adds a
    // single "?".
    for (; i < value.size() && text.size() < 40; ++i) {
        const bool c1 =
            byte(i) == 0xC2 && i + 1 < value.size() && byte(i + 1) >= 0x80 && byte(i + 1) < 0xA0;
        text += byte(i) < 32 || byte(i) == 127 || c1 ? '?' : value[i];
        if (c1) ++i;
    }
    if (i < value.size()) {
        if ((byte(i) & 0xC0) == 0x80) { // the last character was cut in two
            // First the continuation bytes go, then the lead byte. Example: 38 letters followed by
            // a 3-byte character are cut after its second byte; one continuation byte and the lead
            // are dropped, and 38 letters and "..." remain.
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
                text.pop_back();
            if (!text.empty()) text.pop_back();
        }
        text += "...";
    }
    return text;
}

std::string quoted(const std::string &value) {
    return "\"" + shown(value) + "\"";
}

std::string element_place(const xmlNode *node) {
    // 65535 is the largest line the node can hold and so marks a line that did not fit;
    // start_element has then left the true one in psvi.
    const long line = node->line == 65535 && node->psvi
                          ? long(reinterpret_cast<intptr_t>(node->psvi))
                          : xmlGetLineNo(node);
    return "line " + std::to_string(line) + ", <" +
           shown(reinterpret_cast<const char *>(node->name)) + ">";
}

// --- Values ------------------------------------------------------------------

bool same_letters(const std::string &a, const char *b) {
    // Setting bit 0x20 folds the case of ASCII letters. This is exact only while b consists of
    // letters, as both names compared here do.
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

std::string trimmed(const std::string &text) {
    const char *blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Missing and unreadable values get different messages, both naming the waypoint and the line of
// the element.
double number_attribute(const xmlNode *node, const char *name, const std::string &where) {
    auto text = attribute(node, name);
    if (!text) throw Refused{where + ": " + element_place(node) + " has no " + name};
    auto value = decimal_value(*text);
    if (!value)
        throw Refused{where + ": " + element_place(node) + " " + name + "=" + quoted(*text) +
                      " is no number"};
    return *value;
}

double position_value(const xmlNode *node, const char *name, RouteValue kind,
                      const std::string &where) {
    const double value = number_attribute(node, name, where);
    const std::string largest = bare_number_text(route_value_limit(kind));
    // Both ends are allowed, so a longitude of 180 and one of -180 pass. Reading the attribute
    // again for the message cannot fail, as number_attribute has already refused a missing one.
    if (!in_route_range(kind, value))
        throw Refused{where + ": " + element_place(node) + " " + name + "=" +
                      quoted(*attribute(node, name)) + " is out of range (-" + largest + " to " +
                      largest + ")"};
    return value;
}

float speed_attribute(const xmlNode *node, const char *name, const std::string &where) {
    const double speed = number_attribute(node, name, where);
    if (!in_route_range(RouteValue::speed, speed))
        throw Refused{where + ": " + element_place(node) + " " + name + "=" +
                      quoted(*attribute(node, name)) + " is no speed of 0 to 99.9 knots"};
    return float(speed);
}

// An xsd:nonNegativeInteger that fits 64 bits.
std::optional<unsigned long long> whole_number(const std::string &raw) {
    // Example: " +17 " gives 17. A minus sign, trailing characters such as "17a", an empty text
    // and a value beyond 64 bits all give nullopt. Ids are compared as numbers, so "017" and "17"
    // are the same id.
    std::string text = trimmed(raw);
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    unsigned long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// --- RTZ -----------------------------------------------------------------------

// The track type of a leg element ("" when it names none).
std::string leg_track(const xmlNode *leg, const std::string &where) {
    // No geometryType lets the caller fall back to the default leg; one that is present but
    // unknown is refused, as guessing a track would change the course.
    auto type = attribute(leg, "geometryType");
    if (!type) return "";
    const std::string value = trimmed(*type);
    if (same_letters(value, "Loxodrome")) return "RL";
    if (same_letters(value, "Orthodrome")) return "GC";
    throw Refused{where + ": " + element_place(leg) + " geometryType=" + quoted(*type) +
                  " is neither Loxodrome nor Orthodrome"};
}

std::optional<float> leg_speed(const xmlNode *leg, const std::string &where) {
    // speedMin is preferred and speedMax is used only without it: 10 and 14 give 10. A speed that
    // is present but unusable is refused, not passed over. A null leg gives nullopt.
    for (const char *name : {"speedMin", "speedMax"})
        if (leg && attribute(leg, name)) return speed_attribute(leg, name, where);
    return std::nullopt;
}

// The schedule elements of the first schedule by waypoint id: calculated first,
// then manual. RTZ 1.0 spells the element "sheduleElement".
class Schedule {
  public:
    // Keeps pointers into the document, so the Schedule must not outlive it. Missing parents give
    // empty lists, and elements without a usable waypointId are skipped.
    Schedule(const xmlNode *root, const char *ns) {
        const xmlNode *schedule = first_child(first_child(root, "schedules", ns), "schedule", ns);
        // The order of the loops sets the preference: entries with an equal id stay in the order
        // of insertion, so calculated ones are found before manual ones.
        for (const char *part : {"calculated", "manual"})
            for (const char *name : {"scheduleElement", "sheduleElement"})
                for (xmlNode *element : children(first_child(schedule, part, ns), name, ns))
                    if (auto id = whole_number(attribute(element, "waypointId").value_or("")))
                        elements_.emplace(*id, element);
    }
    // The first element for the waypoint id that has the attribute.
    const xmlNode *find(std::optional<unsigned long long> id, const char *attribute_name) const {
        if (!id) return nullptr;
        auto [first, last] = elements_.equal_range(*id);
        // The search goes on past elements that lack the attribute, so a waypoint may take its etd
        // from the calculated part and its speed from the manual one.
        for (auto at = first; at != last; ++at)
            if (attribute(at->second, attribute_name)) return at->second;
        return nullptr;
    }

  private:
    std::multimap<unsigned long long, const xmlNode *> elements_; // in file order per id
};

// An id may be absent, but one that is given must be a number; ignoring a bad one would quietly
// lose its schedule entry.
std::optional<unsigned long long> waypoint_id(const xmlNode *node, const std::string &where) {
    auto text = attribute(node, "id");
    if (!text) return std::nullopt;
    auto id = whole_number(*text);
    if (!id)
        throw Refused{where + ": " + element_place(node) + " id=" + quoted(*text) +
                      " is no whole number of 0 or more"};
    return id;
}

RoutePoint rtz_point(const xmlNode *node, size_t number, const char *ns) {
    RoutePoint point;
    point.where = "waypoint " + std::to_string(number);
    point.id = waypoint_id(node, point.where);
    // Added only after the id has been read, so the refusal of a bad id names the waypoint by its
    // number alone.
    if (point.id) point.where += " (id " + std::to_string(*point.id) + ")";
    const xmlNode *position = first_child(node, "position", ns);
    if (!position) throw Refused{point.where + ": " + element_place(node) + " has no <position>"};
    point.lat = position_value(position, "lat", RouteValue::latitude, point.where);
    point.lon = position_value(position, "lon", RouteValue::longitude, point.where);
    point.name = attribute(node, "name").value_or("");
    return point;
}

void check_unique_ids(const std::vector<RoutePoint> &points) {
    // Keeps where an id was first used, for the message. Two waypoints with one id would share the
    // same schedule elements; points without an id cannot clash and are skipped.
    std::map<unsigned long long, std::string> seen;
    for (const RoutePoint &point : points) {
        if (!point.id) continue;
        auto [at, added] = seen.emplace(*point.id, point.where);
        if (!added)
            throw Refused{point.where + ": the id is already used by " + at->second +
                          " (ids must be unique)"};
    }
}

RouteRead read_rtz(const xmlNode *root, const char *ns) {
    const xmlNode *waypoints = first_child(root, "waypoints", ns);
    if (!waypoints) throw Refused{element_place(root) + " has no <waypoints>"};
    // The leg of defaultWaypoint fills in what a waypoint's own leg leaves out. It may be absent;
    // then the track is "" and the speed nullopt.
    const xmlNode *default_leg =
        first_child(first_child(waypoints, "defaultWaypoint", ns), "leg", ns);
    const std::string default_track = default_leg ? leg_track(default_leg, "defaultWaypoint") : "";
    const auto default_speed = leg_speed(default_leg, "defaultWaypoint");
    const auto nodes = children(waypoints, "waypoint", ns);
    // Counted before a point is read, so a file with far too many waypoints is refused without
    // converting them.
    if (nodes.size() > size_t(max_waypoint_index + 1))
        throw Refused{std::to_string(nodes.size()) + " waypoints in " + element_place(waypoints) +
                      "; a voyage holds at most 61"};
    RouteRead route;
    for (size_t i = 0; i < nodes.size(); ++i)
        route.points.push_back(rtz_point(nodes[i], i + 1, ns));
    check_unique_ids(route.points);
    const Schedule schedule(root, ns);
    // Starts at the second waypoint, as a leg belongs to the point where it ends; a leg given on
    // the first one is not read.
    for (size_t i = 1; i < route.points.size(); ++i) {
        RoutePoint &point = route.points[i];
        const xmlNode *leg = first_child(nodes[i], "leg", ns);
        const std::string track = leg ? leg_track(leg, point.where) : "";
        point.track = !track.empty() ? track : !default_track.empty() ? default_track : "RL";
        // The speed comes from the schedule, else from the waypoint's own leg, else from the
        // default leg, else it is 0. Example: a scheduled 12.5 wins over a leg with speedMin 10.
        if (const xmlNode *element = schedule.find(point.id, "speed"))
            point.speed = speed_attribute(element, "speed", point.where);
        else
            point.speed = leg_speed(leg, point.where).value_or(default_speed.value_or(0));
    }
    // Guards points[0] below; voyage_of then refuses the empty route with its count.
    if (route.points.empty()) return route;
    // Only the departure time is taken from the file; the etas are left to the computation. A time
    // that cannot be read is refused, as dropping it would silently give a voyage without a
    // departure.
    if (const xmlNode *element = schedule.find(route.points[0].id, "etd")) {
        route.departure = parse_iso_time(trimmed(*attribute(element, "etd")));
        if (!route.departure)
            throw Refused{route.points[0].where + ": " + element_place(element) +
                          " etd=" + quoted(*attribute(element, "etd")) + " is no date and time"};
    }
    return route;
}

// --- GPX -----------------------------------------------------------------------

RoutePoint gpx_point(const xmlNode *node, size_t number) {
    RoutePoint point;
    // Begins with the element's own name, so messages say rtept or trkpt as the file does.
    point.where =
        reinterpret_cast<const char *>(node->name) + std::string(" ") + std::to_string(number);
    point.lat = position_value(node, "lat", RouteValue::latitude, point.where);
    point.lon = position_value(node, "lon", RouteValue::longitude, point.where);
    if (const xmlNode *name = first_child(node, "name", gpx_namespace)) point.name = content(name);
    return point;
}

// The points of the first route, else of the only track (its segments one after
// another).
RouteRead read_gpx(const xmlNode *root) {
    // GPX gives no track type or speed here, so the points keep rhumb line and speed 0.
    RouteRead route;
    std::vector<xmlNode *> nodes;
    const auto routes = children(root, "rte", gpx_namespace);
    const auto tracks = children(root, "trk", gpx_namespace);
    if (!routes.empty()) {
        // A route wins over any tracks in the same file.
        nodes = children(routes[0], "rtept", gpx_namespace);
        if (routes.size() > 1)
            route.notes.push_back("the file holds " + std::to_string(routes.size()) +
                                  " routes; the first was taken");
    } else if (tracks.size() == 1) {
        for (xmlNode *segment : children(tracks[0], "trkseg", gpx_namespace))
            for (xmlNode *point : children(segment, "trkpt", gpx_namespace)) nodes.push_back(point);
    } else {
        throw Refused{element_place(root) + " holds no <rte> and " + std::to_string(tracks.size()) +
                      " <trk>; one route or a single track is needed"};
    }
    // More than 61 points means that nodes[0] exists, so its parent can be named in the message.
    if (nodes.size() > size_t(max_waypoint_index + 1))
        throw Refused{std::to_string(nodes.size()) + " points in " +
                      element_place(nodes[0]->parent) + "; a voyage holds at most 61"};
    for (size_t i = 0; i < nodes.size(); ++i) route.points.push_back(gpx_point(nodes[i], i + 1));
    return route;
}

// --- The voyage ------------------------------------------------------------------

Coordinate coordinate_of(double value, CoordinateKind kind) {
    // Works in whole tenths of a minute, 600 to the degree, and rounds before splitting so that
    // minutes never show as 60.0. Example: -33.8567 gives 20314 tenths, which is 33 degrees, 51
    // minutes and 4 tenths, typed as 33-51.4S. 10.9995 rounds to 6600 tenths and becomes 11-00.0.
    const long long tenths = std::llround(std::fabs(value) * 600);
    const bool latitude = kind == CoordinateKind::latitude;
    // A position that rounds to zero gets N or E whatever its sign, so -0.00001 is not typed as
    // 0-00.0S.
    const char letter = tenths == 0 || value > 0 ? (latitude ? 'N' : 'E') : (latitude ? 'S' : 'W');
    char typed[24];
    std::snprintf(typed, sizeof typed, "%lld-%02lld.%lld%c", tenths / 600, tenths % 600 / 10,
                  tenths % 10, letter);
    // The position goes in as typed text, so it is stored from its rounded form and not from the
    // finer value of the file.
    auto coordinate = read_coordinate(typed, kind, "");
    if (!coordinate) throw Refused{std::string("position ") + typed + " cannot be stored"};
    return *coordinate;
}

Waypoint waypoint_of(const RoutePoint &point) {
    Waypoint w;
    w.label = label_text(point.name);
    const Coordinate lat = coordinate_of(point.lat, CoordinateKind::latitude);
    const Coordinate lon = coordinate_of(point.lon, CoordinateKind::longitude);
    set_position(w, lat, lon);
    return w;
}

VoyageData voyage_of(const RouteRead &route) {
    const size_t count = route.points.size();
    // The readers accept shorter routes; this check is what lets callers rely on a first point and
    // a last one.
    if (count < 2)
        throw Refused{std::to_string(count) + (count == 1 ? " waypoint" : " waypoints") +
                      " in the route; a route needs at least 2"};
    VoyageData voyage;
    // The index of the last waypoint, not the number of points: 3 points give 2.
    voyage.header.wp_count = int(count) - 1;
    for (size_t i = 0; i < count; ++i) {
        Waypoint w = waypoint_of(route.points[i]);
        // "WP n" is the name an export gives waypoint n that has no label.
        if (w.label == "WP " + std::to_string(i)) w.label.clear();
        // With points A, B and C, the leg data held at B goes to A and that held at C goes to B. C
        // starts no leg and gets a rhumb line and speed 0.
        w.track_type = i + 1 < count ? track_of(route.points[i + 1].track) : TrackType::rhumb_line;
        w.speed = i + 1 < count ? route.points[i + 1].speed : 0;
        voyage.points.push_back(w);
    }
    // Taken after the loop has cleared generated names, so a first point called "WP 0" leaves the
    // departure name empty.
    voyage.header.dep_name = voyage.points.front().label;
    voyage.header.arr_name = voyage.points.back().label;
    if (route.departure) {
        // The time of the departure goes into the first waypoint and its month into the header;
        // the year is not kept.
        voyage.points[0].fixed_time = ddhhmm_of(*route.departure);
        voyage.header.dep_month = std::to_string(route.departure->month);
    }
    return voyage;
}

RouteRead read_document(const xmlNode *root) {
    // The root must match in both name and namespace; a route element in some other namespace
    // falls through to the refusal, which quotes what was found.
    for (const char *ns : rtz_namespaces)
        if (is_element(root, "route", ns)) return read_rtz(root, ns);
    if (is_element(root, "gpx", gpx_namespace)) return read_gpx(root);
    const char *ns =
        root->ns && root->ns->href ? reinterpret_cast<const char *>(root->ns->href) : "";
    throw Refused{element_place(root) + " in namespace " + quoted(ns) +
                  " is no RTZ 1.0, 1.1 or 1.2 route nor a GPX 1.1 file"};
}

} // namespace

// Reads a plain decimal number in the way export writes it. " +12.50 " gives 12.5; "1e3", "nan"
// and "1-2" give nullopt. std::from_chars ignores the locale, so the point is the decimal sign
// everywhere.
std::optional<double> decimal_value(const std::string &raw) {
    std::string text = trimmed(raw);
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    if (text.empty() || text[0] == '+') return std::nullopt;
    // Needed because from_chars would accept words such as "inf" and "nan" even in the fixed form.
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != '.' && c != '-') return std::nullopt;
    double value = 0;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The whole text must be used up: "1-2" passes the character test but the number ends before
    // the second sign.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The one source of these limits for import and export; a change here also changes which voyages
// export refuses.
double route_value_limit(RouteValue kind) {
    return kind == RouteValue::latitude ? 90 : kind == RouteValue::longitude ? 180 : 99.9;
}

// The limits themselves are in range. Latitude and longitude are symmetric about 0, while a speed
// below 0 is refused.
bool in_route_range(RouteValue kind, double value) {
    const double limit = route_value_limit(kind);
    return kind == RouteValue::speed ? value >= 0 && value <= limit : std::fabs(value) <= limit;
}

std::string label_text(const std::string &utf8) {
    std::string text;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80 && c < 0xC0) continue; // inside a character already replaced
        if (c >= 0x80)
            text += '?';
        else if (c < 32 || c == 127)
            text += ' ';
        else
            text += c == ',' ? ';' : char(c);
    }
    text = clean_quotes(trimmed(text));
    // Trimmed again because the cut at label_width can leave a blank at the end.
    return trimmed(text.substr(0, label_width));
}

ImportedRoute read_route(const std::string &xml) {
    ImportedRoute result;
    try {
        // The tree must live while root is used. The points and notes are copies, so nothing in
        // the result refers to it.
        Doc doc = parse_document(xml);
        const xmlNode *root = xmlDocGetRootElement(doc.get());
        if (!root) throw Refused{"the document has no root element"};
        RouteRead route = read_document(root);
        result.voyage = voyage_of(route);
        result.notes = route.notes;
    } catch (const Refused &refused) {
        // Leaves the result with either a voyage or an error text, which is how import_command
        // tells the two apart.
        result.voyage.reset();
        result.error = refused.text;
    }
    return result;
}

// Works on a copy and leaves the entered voyage unchanged; compute_voyage fills in the header and
// points of that copy.
VoyageData complete_voyage(const VoyageData &entered) {
    VoyageData done = entered;
    // The voyage holds a month but no year, so the current year of the clock is used to find the
    // hours of the month.
    const int year = platform::backend->now().year;
    compute_voyage(done.header, done.points,
                   {.month_hours = month_hours_of(done.header.dep_month, year)});
    return done;
}
