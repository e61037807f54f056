// Position entry: the two-row dialogue through which a latitude and a longitude
// are typed (waypoint form, position report, great-circle ends). Short forms are
// accepted; the present position's letters are the default hemispheres.
#pragma once

#include "data/voyage_store.h"

#include <optional>
#include <string>

// One coordinate in its four stored forms, e.g. "30-12.3 N", north, 30.205, "3012N".
struct Coordinate {
    std::string text;
    Hemisphere hemi = Hemisphere::other;
    float deg = 0;
    std::string compact;
};

enum class CoordinateKind { latitude, longitude };

// The position fields of to (a waypoint, the current entry) from a read latitude
// and longitude.
inline void set_position(Position &to, const Coordinate &lat, const Coordinate &lon) {
    to.lat_text = lat.text;
    to.lat_hemi = lat.hemi;
    to.lat_deg = lat.deg;
    to.lat_compact = lat.compact;
    to.lon_text = lon.text;
    to.lon_hemi = lon.hemi;
    to.lon_deg = lon.deg;
    to.lon_compact = lon.compact;
}

// Reads one typed coordinate; blanks around it are dropped. A missing letter is taken from the last
// letter of present_text (the present position's text) when that is one of the two letters. nullopt
// when the text is refused: no letter, too short or long, a separator first, a non-digit in the
// degrees, minutes not "MM" or "MM.T", minutes above 59.9, a latitude above 90 or a longitude above
// 180.
std::optional<Coordinate> read_coordinate(const std::string &typed, CoordinateKind kind,
                                          const std::string &present_text);

// A position as the dialogue took it; typed is false when an edit kept both stored
// coordinates.
struct EnteredPosition {
    Coordinate lat;
    Coordinate lon;
    bool typed = false;
};

// The dialogue, on the cursor row and the next one; the cursor ends at column 1
// of the row after them. On acceptance key_text is "" and the position is returned.
// Abandoned (empty latitude outside edit mode): key_text "A", nullopt. In edit mode
// an empty answer keeps the stored coordinate of waypoint edited.
// With a proposal (outside edit mode), an empty latitude takes the proposed
// position, shown in place of the answers.
std::optional<EnteredPosition> enter_position(bool edit_mode = false, int edited = 0,
                                              const EnteredPosition *proposal = nullptr);
