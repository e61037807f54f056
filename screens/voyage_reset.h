// The reset of a voyage's working state, shared by loading, a new voyage and the
// great-circle points.
#pragma once

// Before a load, a new voyage and the great-circle points: wp_count, the report
// indices, the engine plan (slowdown_first, first_rpm_leg, reload_failed) and
// auto_track to 0, req_speed_tenths emptied, and the screens' scratch (current
// waypoint index, key answer, mode letter, the current entry's time, distance and
// compact position texts) emptied. The waypoint tables, chart notes, header texts
// and working_file stay.
void reset_voyage_state();

// A voyage of its own, with nothing of the one before: reset_voyage_state, and the
// header, every waypoint slot and the chart notes as at program start.
// working_file stays.
void clear_voyage();
