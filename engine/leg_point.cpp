/*
 * Works out the position of a point on a leg and moves positions between waypoints, touching only
 * the latitude and longitude fields.
 */
#include "engine/leg_point.h"

#include "nav/dr_position.h"
#include "nav/position_entry.h"

bool leg_takes_points(int k) {
    return wp[k].track_type != "CO";
}

bool place_on_leg(int k, float d, Waypoint &point) {
    TrackPosition at = position_on_leg(k, d);
    // Read back from the texts, so that the degrees are those the list shows.
    auto lat = read_coordinate(at.cur_lat_text, CoordinateKind::latitude, "");
    auto lon = read_coordinate(at.cur_lon_text, CoordinateKind::longitude, "");
    // Both texts are read before the first field is written, so a false return leaves point
    // unchanged.
    if (!lat || !lon) return false;
    point.lat_text = lat->text;
    point.lat_hemi = lat->hemi;
    point.lat_deg = lat->deg;
    point.lat_compact = lat->compact;
    point.lon_text = lon->text;
    point.lon_hemi = lon->hemi;
    point.lon_deg = lon->deg;
    point.lon_compact = lon->compact;
    return true;
}

// Label, track type, speeds, times and distances of the target stay, which assigning the whole
// waypoint would overwrite.
void copy_point_position(Waypoint &to, const Waypoint &from) {
    to.lat_text = from.lat_text;
    to.lat_hemi = from.lat_hemi;
    to.lat_deg = from.lat_deg;
    to.lat_compact = from.lat_compact;
    to.lon_text = from.lon_text;
    to.lon_hemi = from.lon_hemi;
    to.lon_deg = from.lon_deg;
    to.lon_compact = from.lon_compact;
}
