// The great-circle points screen: the vertex of the great circle between the ends
// of a listed great-circle leg (or two typed positions) and its crossings of the
// meridians at a chosen interval, listed on the screen, printed, or made the new
// waypoint list of the voyage.
#pragma once

// Runs the screen; true when the points became the voyage's waypoint list (the
// caller then shows the list with its legs and ETAs computed).
bool gc_points();
