/*
 * Builds a voyage for a test through chained calls and turns it into the data a voyage file holds.
 * Each setter returns the builder, and the track type and speed stay in force: at() copies them
 * into the point it adds, so they must be given before the point whose leg they describe. sail()
 * works out a position from the last point and hands it to at(). data() derives the texts, letters
 * and unsigned degrees from the signed positions, and put() stores its result.
 */
#include "tests/support/voyage_builder.h"

#include "data/voyage_store.h"
#include "sailing/sailing.h"
#include "sailing/text_forms.h"

#include <cmath>

namespace test {

platform::LatLon rhumb_from(platform::LatLon p, double course, double miles) {
    const double to_rad = std::acos(-1.0) / 180;
    // Sixty miles make one degree of latitude: 30 miles on course 0 from 50 N end at 50.5.
    double lat = p.lat + miles * std::cos(course * to_rad) / 60;
    double dmp = meridional_parts(lat) - meridional_parts(p.lat);
    // Due east or west the latitude hardly changes, so dmp is near zero while the tangent is huge,
    // and their product means nothing. The cosine form replaces it: 30 miles east at 60 N is 30 /
    // (60 * 0.5), or 1 degree.
    double dlon = std::abs(dmp) < 1e-9
                      ? miles * std::sin(course * to_rad) / (60 * std::cos(p.lat * to_rad))
                      : dmp * std::tan(course * to_rad) / 60;
    return {lat, p.lon + dlon};
}

VoyageBuilder &VoyageBuilder::at(double lat, double lon, const std::string &label) {
    points_.push_back({lat, lon, label, track_, speed_});
    return *this;
}

VoyageBuilder &VoyageBuilder::sail(double course, double miles, const std::string &label) {
    // Needs a point already added with at(), since back() on an empty vector is undefined.
    platform::LatLon next = rhumb_from({points_.back().lat, points_.back().lon}, course, miles);
    return at(next.lat, next.lon, label);
}

VoyageBuilder &VoyageBuilder::track(const std::string &type) {
    track_ = type;
    return *this;
}

VoyageBuilder &VoyageBuilder::speed(float knots) {
    speed_ = knots;
    return *this;
}

VoyageBuilder &VoyageBuilder::names(const std::string &departure, const std::string &arrival) {
    dep_name_ = departure;
    arr_name_ = arrival;
    return *this;
}

VoyageBuilder &VoyageBuilder::zone(const std::string &arrival_zone) {
    arr_zone_ = arrival_zone;
    return *this;
}

VoyageBuilder &VoyageBuilder::departs(const std::string &ddhhmm, const std::string &month) {
    dep_time_ = ddhhmm;
    dep_month_ = month;
    return *this;
}

VoyageData VoyageBuilder::data() const {
    VoyageData data;
    data.header.wp_count = static_cast<int>(points_.size()) - 1;
    data.header.dep_name = dep_name_;
    data.header.arr_name = arr_name_;
    data.header.arr_zone = arr_zone_;
    data.header.dep_month = dep_month_;
    data.points.resize(points_.size());
    for (std::size_t k = 0; k < points_.size(); ++k) {
        const Point &p = points_[k];
        Waypoint &w = data.points[k];
        w.lat_deg = static_cast<float>(std::fabs(p.lat));
        const std::string lat_letter = p.lat < 0 ? "S" : "N";
        w.lat_hemi = hemisphere_of(lat_letter);
        w.lat_text = format_position(w.lat_deg, 2) + " " + lat_letter;
        w.lat_compact = format_compact(w.lat_deg, 2, lat_letter);
        w.lon_deg = static_cast<float>(std::fabs(p.lon));
        const std::string lon_letter = p.lon < 0 ? "W" : "E";
        w.lon_hemi = hemisphere_of(lon_letter);
        w.lon_text = format_position(w.lon_deg, 3) + " " + lon_letter;
        w.lon_compact = format_compact(w.lon_deg, 3, lon_letter);
        w.label = p.label;
        if (k + 1 < points_.size()) { // the arrival point has no leg
            w.track_type = track_of(p.track);
            w.speed = p.speed;
        }
    }
    if (!data.points.empty()) data.points[0].fixed_time = dep_time_;
    return data;
}

void VoyageBuilder::put() const {
    wp = {};
    put_voyage_in_memory(data());
}

std::string old_release_text(VoyageData data) {
    // The voyage came in by value, so the caller's copy keeps its empty texts.
    for_each_text_item(data, [](std::string &text) {
        if (text.empty()) text = ".";
    });
    return format_voyage(data);
}

} // namespace test
