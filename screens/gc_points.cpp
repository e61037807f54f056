#include "screens/gc_points.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "sailing/clock.h"
#include "sailing/dr_position.h"
#include "sailing/gc_track.h"
#include "sailing/land_check.h"
#include "sailing/sailing.h"
#include "sailing/text_forms.h"
#include "screens/position_entry.h"
#include "screens/voyage_reset.h"
#include "screens/waypoint_entry.h"

#include "voyagefile/voyage_file.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t most_leg_rows = 8;
constexpr double long_leg_miles = 200;
constexpr int most_points_created = 59; // with the start and the end: 61 waypoints
constexpr std::size_t pause_hint_above = 19;
const std::string escape_key(1, 27);
const std::string degree_sign(1, static_cast<char>(248));

// The two ends and, for a listed leg, what its start carries into a created list.
struct GcEnds {
    Waypoint start, end; // position fields only
    bool from_leg = false;
    float speed = 0;
    std::string eta;
    std::string month;       // the voyage's month
    bool next_month = false; // the leg starts after the voyage month's end
};

// What becomes of the points.
struct Output {
    bool create = false;
    bool printer = false;
    TrackType track = TrackType::none; // the created list's track type
};

// A waypoint holding only the position fields of a record (a waypoint, the entry).
Waypoint position_of(const Position &from) {
    Waypoint p;
    copy_position(p, from);
    return p;
}

// A waypoint of the created list: the position with compact forms made from its
// magnitudes, and the list's track type.
Waypoint list_waypoint(const Waypoint &position, TrackType track) {
    Waypoint w = position_of(position);
    w.lat_compact = format_compact(w.lat_deg, 2, hemisphere_letter(w.lat_hemi));
    w.lon_compact = format_compact(w.lon_deg, 3, hemisphere_letter(w.lon_hemi));
    w.track_type = track;
    return w;
}

Waypoint point_position(const GcPoint &p) {
    Waypoint w;
    w.lat_deg = p.lat;
    w.lat_hemi = p.lat_hemi;
    w.lat_text = p.lat_text;
    w.lon_deg = p.lon;
    w.lon_hemi = p.lon_hemi;
    w.lon_text = p.lon_text;
    return w;
}

void draw_title() {
    set_colours(colours::normal);
    clear_screen();
    set_colours(colours::title);
    print_at(1, 27, " POINTS ALONG G. C. TRACK ");
    set_colours(colours::normal);
    locate(3, 1);
}

bool has_gc_leg() {
    for (int i = 0; i < voyage.wp_count; ++i)
        if (wp[i].track_type == TrackType::great_circle) return true;
    return false;
}

// Start indices of the great-circle legs of 200 miles or more, at most 8.
std::vector<int> long_gc_legs() {
    std::vector<int> legs;
    for (int i = 0; i < voyage.wp_count && legs.size() < most_leg_rows; ++i)
        if (wp[i].track_type == TrackType::great_circle &&
            number_value(wp[i + 1].leg_dist_text) >= long_leg_miles)
            legs.push_back(i);
    return legs;
}

void draw_leg_table(const std::vector<int> &legs) {
    print_text("GC tracks > 200 mi.:");
    for (std::size_t m = 0; m < legs.size(); ++m) {
        const int i = legs[m];
        const int r = cursor_row();
        print_at(r, 21,
                 number_text(static_cast<double>(m + 1)) + " - Wpt. #" + number_text(i) +
                     " to Wpt. #" + number_text(i + 1) + " ");
        print_at(r, 51, wp[i + 1].leg_dist_text + " miles");
        print_line();
    }
    print_at(cursor_row(), 22, "P - Any two positions");
    print_line();
    print_at(cursor_row(), 22, "E - Exit");
    print_line();
    print_line();
}

// Both ends typed; nullopt when the departure is abandoned. An abandoned arrival
// asks for the departure again on the same rows.
std::optional<GcEnds> typed_ends() {
    const int top = cursor_row();
    for (;;) {
        print_line("GC DEPARTURE:");
        auto start = enter_position();
        if (!start) return std::nullopt;
        take_position(*start);
        GcEnds ends;
        ends.start = position_of(entry().current_entry);
        print_line();
        print_line("GC ARRIVAL:");
        if (auto end = enter_position()) {
            take_position(*end);
            ends.end = position_of(entry().current_entry);
            return ends;
        }
        for (int r = top; r <= top + 6; ++r) print_at(r, 1, blank_line);
        locate(top, 1);
    }
}

GcEnds leg_ends(int i) {
    GcEnds ends;
    ends.start = position_of(wp[i]);
    ends.end = position_of(wp[i + 1]);
    ends.from_leg = true;
    ends.speed = wp[i].speed;
    ends.eta = wp[i].eta;
    ends.month = voyage.dep_month;
    // An ETA below the departure's day and hour has wrapped into the next month.
    ends.next_month =
        i > 0 && !wp[i].eta.empty() && ddhhmm_to_hours(wp[i].eta) < ddhhmm_to_hours(wp[0].eta);
    return ends;
}

// The ends from the table of long great-circle legs or typed; nullopt to leave.
std::optional<GcEnds> choose_ends() {
    draw_title();
    if (!has_gc_leg()) return typed_ends();
    const std::vector<int> legs = long_gc_legs();
    for (;;) {
        draw_leg_table(legs);
        wait_key();
        if (console_state().key_text == "E") return std::nullopt;
        clear_screen();
        if (console_state().key_text == "P") return typed_ends();
        const int m = console_state().key_text.size() == 1 ? console_state().key_text[0] - '0' : 0;
        if (m >= 1 && m <= static_cast<int>(legs.size())) return leg_ends(legs[m - 1]);
        draw_title(); // the table again for a key that chooses nothing
    }
}

// A track whose points cannot be computed: the reason, then a key.
void refuse(const std::string &reason) {
    beep();
    print_line();
    print_line(reason);
    strike_any_key();
}

// The interval question on row r + 1 until a number from 1 to 10 is typed.
int ask_interval(int r) {
    for (;;) {
        print_at(r + 1, 1, blank_line);
        locate(r + 1, 1);
        const std::string answer =
            input_line("   Enter DLO interval (1" + degree_sign + "-10" + degree_sign + ") ", true);
        if (int interval = dlo_interval(number_value(answer))) return interval;
        beep();
    }
}

// Row 24 says that the voyage in memory is not saved (shown), or is blank; the
// cursor stays where it is.
void unsaved_note(bool shown) {
    const int r = cursor_row(), c = cursor_col();
    clear_row_24();
    if (shown) print_at(24, 24, unsaved_voyage_text);
    locate(r, c);
}

TrackType ask_track() {
    for (;;) {
        wait_key();
        if (console_state().key_text == "R") return TrackType::rhumb_line;
        if (console_state().key_text == "G") return TrackType::great_circle;
    }
}

// The create and printer questions from the cursor; nullopt when a list of count
// points would hold too many waypoints.
std::optional<Output> ask_output(int count) {
    Output out;
    print_text("    Create waypoint list (Y/N) ? ");
    // The new list replaces the voyage in memory.
    const bool unsaved = voyage_unsaved();
    if (unsaved) unsaved_note(true);
    wait_yes_no();
    if (unsaved) unsaved_note(false);
    print_line(console_state().key_text);
    if (console_state().key_text == "N") {
        print_line();
        print_text("        Output to printer (Y/N)? ");
        wait_yes_no();
        print_line(console_state().key_text);
        out.printer = console_state().key_text == "Y";
        return out;
    }
    if (count > most_points_created) {
        beep();
        print_text(" Too many waypoints.  Please RESELECT a larger DLO interval!");
        return std::nullopt;
    }
    print_line();
    print_text("Courses between points (GC/RL) ? ");
    out.create = true;
    out.track = ask_track();
    print_line(track_text(out.track));
    return out;
}

// The voyage in memory gives way to the new list, which starts at the start.
void start_new_list(const GcEnds &ends, TrackType track) {
    working_file.clear();
    clear_voyage();
    wp[0] = list_waypoint(ends.start, track);
    if (ends.from_leg) {
        wp[0].speed = ends.speed;
        wp[0].fixed_time = ends.eta;
        voyage.dep_month = ends.month;
        const double month = number_value(ends.month);
        if (ends.next_month && month >= 1 && month <= 12)
            voyage.dep_month = number_text(month == 12 ? 1 : month + 1).substr(1);
    }
}

// The point is the start itself: the first point of a start on a meridian of the
// interval, which the list already holds as its departure point.
bool is_start(const GcPoint &p, const Waypoint &start) {
    return p.lat == start.lat_deg && p.lat_hemi == start.lat_hemi && p.lon == start.lon_deg &&
           (p.lon_hemi == start.lon_hemi || p.lon == 0 || p.lon == 180);
}

void add_list_waypoint(const Waypoint &position, TrackType track) {
    const int i = voyage.wp_count + 1;
    wp[i] = list_waypoint(position, track);
    voyage.wp_count = i;
    voyage.arr_zone = default_zone(wp[i].lon_deg, wp[i].lon_hemi);
}

// The key waiting, if any: Space pauses until the next key. True for Escape.
bool escape_pressed() {
    std::string key = waiting_key_text();
    if (key == " ") {
        key.clear();
        while (key.empty()) key = poll_key_text();
    }
    return key == escape_key;
}

// The print job of the points, sent as one job when the list ends.
class PointsPrint {
  public:
    explicit PointsPrint(bool on) : on_(on) {}
    void line(const std::string &text) {
        if (on_) text_ += text + "\r\n";
    }
    void send() {
        if (!on_) return;
        line("\f");
        print_job_shown(text_);
    }

  private:
    bool on_;
    std::string text_;
};

// "Track crosses land near 47-30 N 055-00 W" when the great circle a -> b does, else
// "" (also without coastline data).
std::string track_land_note(const Waypoint &a, const Waypoint &b) {
    const platform::Coastline *coast = platform::backend->coastline();
    auto near = coast ? leg_land_crossing(*coast, a, b, TrackType::great_circle) : std::nullopt;
    return near ? "Track crosses land near " + land_position_text(*near) : "";
}

// The points on the screen, on paper or into the new list. True when they went
// into the list.
bool show_points(const GcEnds &ends, const std::string &vertex_line,
                 const std::vector<GcPoint> &points, const Output &out) {
    const Waypoint &a = ends.start;
    const Waypoint &b = ends.end;
    const std::string heading = "Points on GC track " + a.lat_text + " " + a.lon_text + "  to  " +
                                b.lat_text + " " + b.lon_text;
    print_line();
    print_line(heading);
    print_line(vertex_line);
    print_line(track_land_note(a, b));
    PointsPrint print(out.printer);
    if (out.create) {
        start_new_list(ends, out.track);
        voyage.dep_name = "G.C. " + a.lat_text + " " + a.lon_text;
        voyage.arr_name = b.lat_text + " " + b.lon_text;
        chart_notes[0] = vertex_line;
    } else {
        for (int n = 0; n < 5; ++n) print.line("");
        print.line(heading);
        print.line(vertex_line);
        print.line("");
    }
    const bool hint = points.size() > pause_hint_above;
    if (hint) {
        const int r = cursor_row();
        print_at(25, 1, "Press <Space Bar> to pause - <Esc> to quit");
        locate(r, 1);
    }
    for (const GcPoint &p : points) {
        const int r = cursor_row();
        print_text(p.lat_text);
        print_at(r, 12, p.lon_text);
        print_line();
        print.line(p.lat_text + " " + p.lon_text); // the longitude at column 11
        if (out.create && !is_start(p, a)) add_list_waypoint(point_position(p), out.track);
        if (escape_pressed()) {
            print.send();
            return out.create;
        }
    }
    print.send();
    if (out.create && points.back().lon != b.lon_deg) add_list_waypoint(b, out.track);
    if (hint) print_at(25, 1, blank_line);
    strike_any_key();
    return out.create;
}

// The points of the ends; nullopt when the screen starts again, else whether the
// points became the waypoint list.
std::optional<bool> list_points(const GcEnds &ends) {
    switch (gc_track_kind(ends.start, ends.end)) {
    case GcTrackKind::equator:
        refuse("All latitudes = 00-00.0 " + hemisphere_letter(ends.start.lat_hemi));
        return std::nullopt;
    case GcTrackKind::same_meridian: refuse("DLo = 0"); return std::nullopt;
    case GcTrackKind::over_pole: refuse("Track along a meridian"); return std::nullopt;
    case GcTrackKind::points: break;
    }
    const GcTrackVertex vertex = gc_track_vertex(ends.start, ends.end);
    const GcTrackVertex ahead = gc_vertex_ahead(vertex, ends.start, ends.end);
    const DrTexts v =
        format_dr_position(ahead.latitude, ahead.lat_hemi, ahead.lon.value, ahead.lon.letter);
    // The vertex becomes the present position.
    present_position().lat_text = v.lat_text;
    present_position().lon_text = v.lon_text;
    const std::string vertex_line = "GC Vertex:  " + v.lat_text + "  " + v.lon_text;
    const int r = cursor_row();
    for (;;) {
        const int interval = ask_interval(r);
        // The rows below the answer are cleared of what the last answer left.
        print_at(r + 2, 1, blank_line);
        print_at(r + 3, 1, blank_line);
        locate(r + 2, 1);
        const MeridianRun run = meridian_run(ends.start, ends.end, interval);
        if (run.count < 1) {
            beep();
            print_text("Insufficient DLo");
            if (interval > 1) continue;
            strike_any_key(); // no whole degree lies on the track
            return std::nullopt;
        }
        if (std::optional<Output> out = ask_output(run.count))
            return show_points(ends, vertex_line,
                               gc_track_points(vertex, run, ends.start, ends.end), *out);
    }
}

} // namespace

bool gc_points() {
    for (;;) {
        std::optional<GcEnds> ends = choose_ends();
        if (!ends) return false;
        if (std::optional<bool> created = list_points(*ends)) return *created;
    }
}
