#include "reports/leg_point.h"

#include "sailing/dr_position.h"
#include "screens/position_entry.h"

bool leg_takes_points(int k) {
    return wp[k].track_type != TrackType::coastal;
}

bool place_on_leg(int k, float d, Waypoint &point) {
    TrackPosition at = position_on_leg(k, d);
    // Read back from the texts, so that the degrees are those the list shows.
    auto lat = read_coordinate(at.cur_lat_text, CoordinateKind::latitude, "");
    auto lon = read_coordinate(at.cur_lon_text, CoordinateKind::longitude, "");
    if (!lat || !lon) return false;
    set_position(point, *lat, *lon);
    return true;
}
