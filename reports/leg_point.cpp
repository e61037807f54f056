#include "reports/leg_point.h"

#include "sailing/dr_position.h"
#include "sailing/sailing.h"
#include "sailing/text_forms.h"

#include <cmath>

bool leg_takes_points(int k) {
    return wp[k].track_type != TrackType::coastal;
}

void place_on_leg(int k, float d, Waypoint &point) {
    const TrackPosition at = position_on_leg(k, d);
    // A leg that cannot be sailed to that distance (one that would run past a pole
    // from a start without a hemisphere) gives no position: the point stays at the
    // leg's start, never at a position that is no number.
    if (!std::isfinite(at.lat_r) || !std::isfinite(at.lon)) {
        static_cast<Position &>(point) = wp[k];
        return;
    }
    // The position as computed, not as its texts round it: points along one leg
    // stay on its line, and the legs between them keep their true length.
    point.lat_deg = static_cast<float>(std::fabs(deg * at.lat_r));
    point.lat_hemi = at.lat_hemi;
    point.lat_text = at.cur_lat_text;
    point.lat_compact = format_compact(point.lat_deg, 2, hemisphere_letter(point.lat_hemi));
    point.lon_deg = static_cast<float>(at.lon);
    point.lon_hemi = at.lon_hemi;
    point.lon_text = at.cur_lon_text;
    point.lon_compact = format_compact(point.lon_deg, 3, hemisphere_letter(point.lon_hemi));
}
