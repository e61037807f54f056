#include "route/route_export.h"

#include "route/route_import.h"
#include "route/route_times.h"

#include <libxml/xmlwriter.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// The XML writer of libxml2 on a memory buffer; every failure (only memory can
// fail) throws.
class XmlWriter {
  public:
    XmlWriter() : buffer_(xmlBufferCreate(), xmlBufferFree) {
        if (!buffer_) throw std::runtime_error("out of memory");
        writer_ = xmlNewTextWriterMemory(buffer_.get(), 0);
        if (!writer_) throw std::runtime_error("out of memory");
        check(xmlTextWriterSetIndent(writer_, 1));
        check(xmlTextWriterSetIndentString(writer_, BAD_CAST "  "));
        check(xmlTextWriterStartDocument(writer_, nullptr, "UTF-8", nullptr));
    }
    ~XmlWriter() { xmlFreeTextWriter(writer_); }
    XmlWriter(const XmlWriter &) = delete;
    XmlWriter &operator=(const XmlWriter &) = delete;

    void start(const char *name) { check(xmlTextWriterStartElement(writer_, BAD_CAST name)); }
    void attribute(const char *name, const std::string &value) {
        check(xmlTextWriterWriteAttribute(writer_, BAD_CAST name, BAD_CAST value.c_str()));
    }
    void text_element(const char *name, const std::string &text) {
        check(xmlTextWriterWriteElement(writer_, BAD_CAST name, BAD_CAST text.c_str()));
    }
    void end() { check(xmlTextWriterEndElement(writer_)); }

    std::string finish() {
        check(xmlTextWriterEndDocument(writer_));
        check(xmlTextWriterFlush(writer_));
        return {reinterpret_cast<const char *>(xmlBufferContent(buffer_.get())),
                static_cast<size_t>(xmlBufferLength(buffer_.get()))};
    }

  private:
    static void check(int result) {
        if (result < 0) throw std::runtime_error("the XML writer failed");
    }
    std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> buffer_;
    xmlTextWriterPtr writer_ = nullptr;
};

// Printable ASCII only: the voyage's texts are ASCII, a route file's are UTF-8.
std::string ascii_text(const std::string &text) {
    std::string result = text;
    for (char &c : result)
        if (c < 32 || c > 126) c = '?';
    return result;
}

std::string fixed_text(double value, int decimals) {
    if (value == 0) value = 0; // no "-0.000000"
    char text[64];
    auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return {text, end.ptr};
}

// A coordinate of the store in its shortest decimal form (the single value as the
// voyage file writes it), with at least 6 decimals: 49.86666 gives "49.866660".
std::string degrees_text(float magnitude, bool negative) {
    char text[64];
    auto end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed).ptr;
    std::string result(text, end);
    size_t point = result.find('.');
    if (point == std::string::npos) point = result.size(), result += '.';
    result.append(std::max<size_t>(point + 7, result.size()) - result.size(), '0');
    return negative && magnitude != 0 ? "-" + result : result;
}

// The magnitude in degrees of a latitude or longitude text ("151-17.0 E" gives
// 151.283333...), exact to the text's tenth of a minute; nullopt when the text is no
// such form or the stored single value is not its position as the voyage file keeps
// it (7 significant digits: within 0.0001 degree).
std::optional<double> text_degrees(const std::string &text, float stored) {
    const char *at = text.data(), *end = text.data() + text.size();
    while (at < end && *at == ' ') ++at;
    int degrees = -1;
    auto [dash, error] = std::from_chars(at, end, degrees);
    if (error != std::errc() || degrees < 0 || dash == end || *dash != '-') return std::nullopt;
    double minutes = -1;
    auto [rest, bad] = std::from_chars(dash + 1, end, minutes, std::chars_format::fixed);
    if (bad != std::errc() || minutes < 0 || minutes >= 60 || (rest != end && *rest != ' '))
        return std::nullopt;
    const double value = degrees + minutes / 60;
    if (std::fabs(value - stored) > 1e-4) return std::nullopt;
    return value;
}

// A coordinate as signed decimal degrees: the position of its text with 6 decimals
// (49-52.0 N gives 49.866667), else the stored single value.
std::string coordinate_text(const std::string &text, float stored, bool negative) {
    const auto exact = text_degrees(text, stored);
    if (!exact) return degrees_text(stored, negative);
    return fixed_text(negative ? -*exact : *exact, 6);
}

// The lat and lon attributes of a waypoint. East positive, west negative; 180 east
// is written as 180 west (-180), as the route formats take longitudes from -180 up
// to, not including, 180.
std::string lat_attribute(const Waypoint &w) {
    return coordinate_text(w.lat_text, w.lat_deg, w.lat_hemi == Hemisphere::south);
}
std::string lon_attribute(const Waypoint &w) {
    return coordinate_text(w.lon_text, w.lon_deg,
                           w.lon_hemi == Hemisphere::west || w.lon_deg >= 180);
}

void position_attributes(XmlWriter &xml, const Waypoint &w) {
    xml.attribute("lat", lat_attribute(w));
    xml.attribute("lon", lon_attribute(w));
}

std::string speed_text(float speed) {
    return fixed_text(speed, 2);
}

// The stored position, and its attributes as written, in range for import.
bool position_in_range(const Waypoint &w) {
    const auto taken = [](const std::string &text, RouteValue kind) {
        auto value = decimal_value(text);
        return value && in_route_range(kind, *value);
    };
    return w.lat_deg >= 0 && w.lat_deg <= 90 && w.lon_deg >= 0 && w.lon_deg <= 180 &&
           (w.lat_hemi == Hemisphere::north || w.lat_hemi == Hemisphere::south) &&
           (w.lon_hemi == Hemisphere::east || w.lon_hemi == Hemisphere::west) &&
           taken(lat_attribute(w), RouteValue::latitude) &&
           taken(lon_attribute(w), RouteValue::longitude);
}

// The leg speed, written only when above 0, as import reads it back.
bool speed_as_written(const Waypoint &w) {
    if (!(w.speed > 0)) return true;
    auto value = decimal_value(speed_text(w.speed));
    return value && in_route_range(RouteValue::speed, *value);
}

// The leg that ends at waypoint i (1 to wp_count).
void rtz_leg(XmlWriter &xml, const VoyageData &voyage, int i) {
    const Waypoint &from = voyage.points[i - 1];
    xml.start("leg");
    xml.attribute("geometryType",
                  from.track_type == TrackType::great_circle ? "Orthodrome" : "Loxodrome");
    if (from.speed > 0) {
        xml.attribute("speedMin", speed_text(from.speed));
        xml.attribute("speedMax", speed_text(from.speed));
    }
    xml.end();
}

void rtz_waypoints(XmlWriter &xml, const VoyageData &voyage) {
    xml.start("waypoints");
    for (int i = 0; i < int(voyage.points.size()); ++i) {
        xml.start("waypoint");
        xml.attribute("id", std::to_string(i + 1));
        xml.attribute("name", point_name(voyage, i));
        xml.start("position");
        position_attributes(xml, voyage.points[i]);
        xml.end();
        if (i > 0) rtz_leg(xml, voyage, i);
        xml.end();
    }
    xml.end();
}

// The calculated schedule: the ETD of the departure and the ETA of every waypoint
// that has one, with the speed of the leg that ends there; nothing without times.
void rtz_schedule(XmlWriter &xml, const RouteSource &source) {
    const VoyageData &voyage = source.voyage;
    std::vector<std::string> etas;
    for (const Waypoint &w : voyage.points) etas.push_back(w.eta);
    const auto times =
        iso_times(etas, voyage_calendar_month(voyage.header.dep_month, source.clock));
    bool any = false;
    for (const auto &time : times) any = any || time.has_value();
    if (!any) return;
    xml.start("schedules");
    xml.start("schedule");
    xml.attribute("id", "1");
    xml.start("calculated");
    for (size_t i = 0; i < times.size(); ++i) {
        if (!times[i]) continue;
        xml.start("scheduleElement");
        xml.attribute("waypointId", std::to_string(i + 1));
        xml.attribute(i == 0 ? "etd" : "eta", *times[i]);
        if (i > 0 && voyage.points[i - 1].speed > 0)
            xml.attribute("speed", speed_text(voyage.points[i - 1].speed));
        xml.end();
    }
    xml.end();
    xml.end();
    xml.end();
}

std::string rtz_route(const RouteSource &source) {
    XmlWriter xml;
    xml.start("route");
    xml.attribute("xmlns", "http://www.cirm.org/RTZ/1/1");
    xml.attribute("version", "1.1");
    xml.start("routeInfo");
    xml.attribute("routeName", route_name(source));
    if (!source.vessel_name.empty()) xml.attribute("vesselName", ascii_text(source.vessel_name));
    xml.end();
    rtz_waypoints(xml, source.voyage);
    rtz_schedule(xml, source);
    xml.end();
    return xml.finish();
}

std::string gpx_route(const RouteSource &source) {
    XmlWriter xml;
    xml.start("gpx");
    xml.attribute("xmlns", "http://www.topografix.com/GPX/1/1");
    xml.attribute("version", "1.1");
    xml.attribute("creator", "voyroute");
    xml.start("rte");
    xml.text_element("name", route_name(source));
    for (int i = 0; i < int(source.voyage.points.size()); ++i) {
        xml.start("rtept");
        position_attributes(xml, source.voyage.points[i]);
        xml.text_element("name", point_name(source.voyage, i));
        xml.end();
    }
    xml.end();
    xml.end();
    return xml.finish();
}

} // namespace

std::string route_name(const RouteSource &source) {
    const std::string &dep = source.voyage.header.dep_name, &arr = source.voyage.header.arr_name;
    if (!dep.empty() && !arr.empty()) return ascii_text(dep + " - " + arr);
    if (!dep.empty() || !arr.empty()) return ascii_text(dep + arr);
    return ascii_text(source.file_name);
}

std::string point_name(const VoyageData &voyage, int index) {
    const Waypoint &w = voyage.points[index];
    if (!w.label.empty()) return ascii_text(w.label);
    if (index == 0 && !voyage.header.dep_name.empty()) return ascii_text(voyage.header.dep_name);
    if (index == int(voyage.points.size()) - 1 && !voyage.header.arr_name.empty())
        return ascii_text(voyage.header.arr_name);
    return "WP " + std::to_string(index);
}

std::string export_refusal(const VoyageData &voyage) {
    if (is_old_format(voyage))
        return "is a file of the earlier release; load it in voyalog once, which converts it";
    if (voyage.header.wp_count < 1)
        return "has only a departure point; a route needs at least 2 waypoints";
    for (size_t i = 0; i < voyage.points.size(); ++i) {
        const std::string where = "waypoint " + std::to_string(i);
        if (!position_in_range(voyage.points[i]))
            return where + " has no position a route can hold (out of range or no hemisphere)";
        if (i + 1 < voyage.points.size() && !speed_as_written(voyage.points[i]))
            return where + " has a speed of " + speed_text(voyage.points[i].speed) +
                   " knots; a route holds 0 to 99.9";
    }
    return "";
}

ExportedRoute export_route(const RouteSource &source, RouteFormat format) {
    ExportedRoute route;
    if (format == RouteFormat::gpx) {
        route.xml = gpx_route(source);
        return route;
    }
    route.xml = rtz_route(source);
    for (size_t i = 0; i + 1 < source.voyage.points.size(); ++i)
        route.coastal_legs =
            route.coastal_legs || source.voyage.points[i].track_type == TrackType::coastal;
    return route;
}
