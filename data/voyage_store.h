// The one voyage in memory: header, 62 waypoint slots, chart notes and the name of
// the voyage file in use. Leg convention: fields about the way to the next waypoint
// (track_type, speed, course, course_text, speed_text, speed_tenths) at index i
// describe leg i+1; leg_dist(i) describes the leg arriving at waypoint i;
// total_dist(i) is the distance from the departure point.
#pragma once

#include <array>
#include <string>
#include <string_view>

constexpr int max_waypoint_index = 60;
constexpr int waypoint_slots = max_waypoint_index + 2; // indices 0 to 61

// The hemisphere of a position's letter "N", "S", "E" or "W"; other for any
// other letter (none given, a hand-edited file's). Each formula reads other as
// the letter it does not test for, as it always has.
enum class Hemisphere : unsigned char { other, north, south, east, west };
Hemisphere hemisphere_of(std::string_view letter);
// The letter of a hemisphere; "" for other.
std::string hemisphere_letter(Hemisphere hemisphere);

// A position as the voyage keeps it: for the latitude and the longitude the text
// shown, the hemisphere, the magnitude in degrees and the compact form.
struct Position {
    std::string lat_text;
    Hemisphere lat_hemi = Hemisphere::other;
    float lat_deg = 0;
    std::string lat_compact;
    std::string lon_text;
    Hemisphere lon_hemi = Hemisphere::other;
    float lon_deg = 0;
    std::string lon_compact;
};

// The position fields of from into to (a waypoint, the current entry), which
// always move together.
inline void copy_position(Position &to, const Position &from) {
    to = from;
}

// The track type of a leg: rhumb line, great circle or coastal; none where no
// track was given (the arrival point, an unused slot).
enum class TrackType : unsigned char { none, rhumb_line, great_circle, coastal };
// Its text in files, lists and messages: "", "RL", "GC" or "CO".
std::string track_text(TrackType type);
// The track type of a text: "RL", "GC" or "CO"; any other text (a hand-edited
// file's) is none.
TrackType track_of(std::string_view text);

struct Waypoint : Position {
    std::string label;
    TrackType track_type = TrackType::none;
    float speed = 0;
    std::string fixed_time; // DDHHMM typed; "" = none
    std::string eta;        // DDHHMM computed; "" = cannot be computed
    float course = 0;
    std::string course_text;
    std::string speed_text;
    std::string speed_tenths;
    float leg_dist = 0;
    std::string leg_dist_text;
    float total_dist = 0;
    std::string total_dist_text;
};

struct VoyageHeader {
    int wp_count = 0;
    std::string dep_name;
    std::string arr_name;
    std::string initial_course_text;
    std::string dep_month;
    int pr_index = 0;
    int prev_pr_index = 0;
    float pr_avg_speed = 0;
    std::string voyage_no;
    std::string arr_zone;
    std::string pr_date;
    std::string watch_officer;
    float pr_distance = 0;
    float pr_speed_required = 0;
    float pr_total_avg_speed = 0;
    float pr_steaming_time = 0;
    float pr_total_steaming_time = 0;
    std::string arr_local_text;
    std::string pr_course_text;
    std::string req_speed_tenths;
    std::string pr_speed_tenths;
};

extern VoyageHeader voyage;
extern std::array<Waypoint, waypoint_slots> wp;
extern std::array<std::string, 3> chart_notes;
// Name of the voyage file in use (at most 8 characters, no drive or extension);
// "" = no voyage loaded, "NEW FILE" = started with the new-file command.
extern std::string working_file;

// The letter of the command being served (waypoint file menu, list editor, entry
// forms); the entry routines look at it.
struct MenuState {
    std::string menu_mode;
};
MenuState &menu_state();

// Voyage-level state owned by the engine planning and the track display.
struct PlanState {
    int slowdown_first = 0;
    int first_rpm_leg = 0;
    // 1 once a reload of the working file was abandoned with slow-down points in
    // memory: no file can undo the plan, so the voyage may be saved with it.
    int reload_failed = 0;
};
PlanState &plan_state();

// The store's part of a new voyage: wp_count, the report indices, slowdown_first,
// first_rpm_leg and reload_failed 0, req_speed_tenths and menu_mode emptied; the waypoint tables,
// chart notes, header texts and working_file stay.
void reset_store_for_new_voyage();
// Counts the voyages begun (each reset_store_for_new_voyage): what another module
// keeps about one voyage holds while the count is the one it was made under.
unsigned voyage_serial();

// A voyage of its own: the header, every waypoint slot and the chart notes as at
// program start, with the state of reset_store_for_new_voyage; working_file stays.
void clear_voyage_data();

// Everything the store holds, to put back as it was.
struct StoreContents {
    VoyageHeader header;
    std::array<Waypoint, waypoint_slots> points;
    std::array<std::string, 3> notes;
    std::string file;
    PlanState plan;
};
StoreContents store_contents();
void restore_store(const StoreContents &contents);
