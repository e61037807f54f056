#include "tests/support/voyage_builder.h"

#include "nav/text_forms.h"
#include "voyage/voyage_store.h"

#include <cmath>

namespace test {

VoyageBuilder &VoyageBuilder::at(double lat, double lon, const std::string &label) {
    points_.push_back({lat, lon, label, track_, speed_});
    return *this;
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

void VoyageBuilder::put() const {
    voyage = VoyageHeader{};
    wp = {};
    chart_notes = {};
    voyage.wp_count = static_cast<int>(points_.size()) - 1;
    voyage.dep_name = dep_name_;
    voyage.arr_name = arr_name_;
    voyage.arr_zone = arr_zone_;
    voyage.dep_month = dep_month_;
    for (std::size_t k = 0; k < points_.size(); ++k) {
        const Point &p = points_[k];
        Waypoint &w = wp[k];
        w.lat_deg = static_cast<float>(std::fabs(p.lat));
        w.lat_hemi = p.lat < 0 ? "S" : "N";
        w.lat_text = format_position(w.lat_deg, 2) + " " + w.lat_hemi;
        w.lat_compact = format_compact(w.lat_deg, 2, w.lat_hemi);
        w.lon_deg = static_cast<float>(std::fabs(p.lon));
        w.lon_hemi = p.lon < 0 ? "W" : "E";
        w.lon_text = format_position(w.lon_deg, 3) + " " + w.lon_hemi;
        w.lon_compact = format_compact(w.lon_deg, 3, w.lon_hemi);
        w.label = p.label;
        if (k + 1 < points_.size()) { // the arrival point has no leg
            w.track_type = p.track;
            w.speed = p.speed;
        }
    }
    wp[0].fixed_time = dep_time_;
}

} // namespace test
