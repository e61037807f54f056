#include "reports/waypoint_list.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "reports/condensed_plan.h"
#include "reports/land_legs.h"
#include "sailing/text_forms.h"
#include "screens/voyage_compute.h"

#include <algorithm>

ListWindow &list_window() {
    static ListWindow window;
    return window;
}

namespace {
const platform::StateReset state_reset{[] { list_window() = {}; }};
} // namespace

namespace {

constexpr int page_size = 16;     // waypoints on one page
constexpr int first_page_row = 3; // row of list_top
constexpr int short_arrival_row = 21;
constexpr int report_legend_row = 22; // also the legend row of page mode
constexpr int page_rule_row = 23;
// In page mode the row below the legend is the separator: the local ETA that the
// star note pushes off the legend row goes to the empty row above the arrival.
constexpr int page_eta_row = 20;
constexpr int land_mark_col = 38; // between the course and the track type
constexpr const char *star_legend = "<*> ACTUAL or REQUIRED arrival time.";
constexpr const char *wrap_note = "Voyage longer than one month's wrap: ETAs shown as computed";

// A timed voyage whose ETAs, wrapped once by the month, no longer tell its days
// apart (or run past day 31): the list says so under them.
bool beyond_month_wrap() {
    return !wp[0].eta.empty() && longer_than_month_wrap(0);
}

// Writes text into line from column col, padding with blanks up to there; what
// stood from that column on is replaced, so a too long field is cut by the next.
void put(std::string &line, int col, const std::string &text) {
    line.resize(col - 1, ' ');
    line += text;
}

int arrival_index() {
    return voyage.wp_count;
}

bool page_mode() {
    return voyage.wp_count >= page_size;
}

bool is_report_row(int k) {
    return k != 0 && (k == voyage.pr_index || k == voyage.prev_pr_index);
}

// A speed step of the engine slow-down schedule.
bool is_slowdown_step(int k) {
    return plan_state().slowdown_first != 0 && k >= plan_state().slowdown_first &&
           k != arrival_index() && wp[k].speed != wp[k - 1].speed;
}

struct RowStyle {
    std::string marker;
    ColourPair colour;
};

RowStyle row_style(int k) {
    if (k == 0) return {"Dep", colours::normal};
    if (is_report_row(k)) return {"{P}", colours::report_row};
    if (is_slowdown_step(k)) return {"[S]", colours::slowdown_row};
    return {"", colours::normal};
}

// The time cell: from column 71 when starred, otherwise from column 72.
struct TimeCell {
    std::string text;
    bool starred = false;
};

TimeCell screen_time(int k) {
    const Waypoint &w = wp[k];
    if (w.fixed_time.empty()) return w.eta.empty() ? TimeCell{} : TimeCell{day_clock(w.eta) + "Z"};
    if (k == 0 || is_report_row(k)) return {day_clock(w.fixed_time) + "Z"};
    return {"*" + day_clock(w.eta) + "Z", true};
}

// The index in columns 1-4: "  5 " or " 12 ".
std::string index_cell(int k) {
    std::string digits = std::to_string(k);
    return std::string(3 - std::min<size_t>(3, digits.size()), ' ') + digits + " ";
}

std::string course_cell(int k) {
    return wp[k].track_type == TrackType::coastal ? " VAR" : wp[k].course_text;
}

// Prints text at column 1 of row, blank-padded or cut to the full 80 columns.
void print_full_row(int row, std::string text) {
    text.resize(80, ' ');
    print_at(row, 1, text);
}

// One waypoint row over the full width; the short form (arrival below the page)
// has no marker. The marker's colour runs to the end of the row.
void draw_waypoint_row(int row, int k, bool short_form) {
    const Waypoint &w = wp[k];
    RowStyle style = short_form ? RowStyle{"", colours::normal} : row_style(k);
    std::string line = index_cell(k);
    put(line, 5, style.marker);
    put(line, 9, w.lat_text);
    put(line, 20, w.lon_text);
    if (k != arrival_index()) {
        put(line, 32, course_cell(k));
        if (leg_crosses_land(k)) put(line, land_mark_col, "!");
        put(line, 40, track_text(w.track_type));
        put(line, plan_state().slowdown_first != 0 ? 44 : 46, w.speed_text);
        put(line, 53, wp[k + 1].leg_dist_text);
    }
    put(line, 63, w.total_dist_text);
    TimeCell time = screen_time(k);
    if (!time.text.empty()) put(line, time.starred ? 71 : 72, time.text);
    line.resize(80, ' ');

    set_colours(colours::normal);
    print_at(row, 1, line.substr(0, 4));
    set_colours(style.colour);
    print_text(line.substr(4, 66));
    if (time.starred) {
        set_colours(colours::title);
        list_window().star_shown = true;
    }
    print_text(line.substr(70));
    set_colours(colours::normal);
}

void draw_title_row() {
    std::string title = list_title();
    set_colours(colours::panel);
    int col = title_column(static_cast<int>(title.size()));
    print_at(1, col, title.substr(0, 81 - col));
    if (!voyage.dep_month.empty()) print_at(1, 73, ("Month=" + voyage.dep_month).substr(0, 8));
}

void draw_header_row() {
    std::string header = "WAYPT.    LAT.       LONG.      CRS    TR   ";
    header += plan_state().slowdown_first != 0 ? "SPD/RPM" : " SPD";
    put(header, 56, "DIST    TOTAL       ETA  ");
    set_colours(colours::title);
    print_full_row(2, header);
}

// Rows below the page up to the separator; gives the legend row.
int draw_below_page() {
    set_colours(colours::normal);
    if (page_mode()) {
        print_full_row(19, "");
        print_full_row(20, "");
        draw_waypoint_row(short_arrival_row, arrival_index(), true);
        print_full_row(report_legend_row, "");
        print_full_row(page_rule_row, rule_line);
        return report_legend_row;
    }
    int rule_row = first_page_row + voyage.wp_count + 2;
    print_full_row(rule_row - 1, "");
    print_full_row(rule_row, rule_line);
    int legend_row = voyage.pr_index != 0 ? report_legend_row : rule_row + 1;
    print_full_row(legend_row, "");
    print_full_row(legend_row + 1, "");
    return legend_row;
}

// The land note from column 1 of a legend row whose first columns are free: in
// page mode the row above the arrival, else the row below the separator or, when
// that holds the legend, the next one.
void draw_land_note(int legend_row) {
    std::string note = first_land_note();
    if (note.empty()) return;
    int row = page_mode()            ? page_eta_row
              : voyage.pr_index != 0 ? first_page_row + voyage.wp_count + 3
                                     : legend_row + 1;
    print_at(row, 1, note);
}

void draw_legend(int legend_row) {
    set_colours(colours::normal);
    draw_land_note(legend_row);
    if (voyage.pr_index != 0) {
        set_colours(colours::report_row);
        print_at(report_legend_row, 5, "{P} POSITION REPORT");
    }
    if (plan_state().slowdown_first != 0) {
        set_colours(colours::slowdown_row);
        print_at(legend_row, 24, "[S] ENGINE SLOW DOWN");
    }
    if (list_window().star_shown) {
        set_colours(colours::title);
        print_at(legend_row, 45, star_legend);
    }
    set_colours(colours::normal);
    if (!voyage.arr_local_text.empty()) {
        std::string eta = "ETA " + voyage.arr_name + " " + voyage.arr_local_text;
        int col = std::max(1, 65 - static_cast<int>(voyage.arr_name.size()));
        int row = legend_row;
        if (list_window().star_shown) row = page_mode() ? page_eta_row : legend_row + 1;
        print_at(row, col, eta.substr(0, 81 - col));
    }
    print_at(25, 1, blank_line);
    if (beyond_month_wrap()) {
        set_colours(colours::title);
        print_at(25, 1, wrap_note);
        set_colours(colours::normal);
    } else {
        show_condensed_plan_note(25, true);
    }
    locate(24, 20);
}

// The print-out's time cell: every fixed time after the departure is starred, and
// the arrival when the slow-down waypoint has a fixed time.
void put_print_time(std::string &line, int k) {
    const Waypoint &w = wp[k];
    bool starred = k != 0 && (!w.fixed_time.empty() ||
                              (k == arrival_index() && plan_state().slowdown_first != 0 &&
                               !wp[plan_state().slowdown_first].fixed_time.empty()));
    if (starred) {
        put(line, 71, "*" + day_clock(w.eta) + "Z");
        list_window().star_shown = true;
    } else if (!w.eta.empty()) {
        put(line, 72, day_clock(w.eta) + "Z");
    }
}

std::string print_data_line(int k) {
    const Waypoint &w = wp[k];
    std::string line = number_text(k) + " ";
    put(line, 5, w.lat_text);
    put(line, 15, w.lon_text);
    if (k != arrival_index()) {
        put(line, 26, track_text(w.track_type) + " " + course_cell(k));
        put(line, 36, w.speed_text);
        put(line, 46, wp[k + 1].leg_dist_text);
    }
    if (k == 0)
        put(line, 59, "-0-");
    else
        put(line, 56, w.total_dist_text);
    float to_go = wp[arrival_index()].total_dist - w.total_dist;
    put(line, 63, tenths_text(std::max(0.0f, to_go), 6, ' '));
    put_print_time(line, k);
    return line;
}

std::string print_label_line(int k) {
    if (wp[k].label.empty()) return " " + std::string(56, '_');
    std::string line;
    put(line, 6, wp[k].label);
    return line;
}

} // namespace

int title_column(int length) {
    int twice = 80 - length; // twice the exact start column
    if (twice < 2) return 1;
    int col = twice / 2;
    if (twice % 2 != 0 && col % 2 != 0) ++col;
    return col;
}

std::string list_title() {
    std::string title = " WAYPOINTS: " + voyage.dep_name;
    if (!voyage.dep_name.empty() && !voyage.arr_name.empty())
        title += " TO " + voyage.arr_name + " ";
    return title;
}

void show_waypoint_list() {
    set_colours(colours::normal);
    clear_screen();
    list_window().star_shown = false;
    draw_title_row();
    draw_header_row();
    list_window().list_top = 0;
    list_window().list_bottom = voyage.wp_count < page_size ? voyage.wp_count : page_size - 1;
    redraw_list_page();
}

void redraw_list_page() {
    for (int k = list_window().list_top; k <= list_window().list_bottom; ++k)
        draw_waypoint_row(first_page_row + k - list_window().list_top, k, false);
    draw_legend(draw_below_page());
}

std::string waypoint_list_print_text() {
    list_window().star_shown = false;
    std::string out;
    auto line = [&out](const std::string &text) { out += text + "\r\n"; };
    line("");
    line("");
    line("");
    std::string title = "WAYPOINTS: " + voyage.dep_name;
    if (!voyage.dep_name.empty() && !voyage.arr_name.empty()) title += " TO " + voyage.arr_name;
    line(title);
    line("");
    std::string header = "WPT.   LAT.      LONG.     CRS      SPD";
    if (plan_state().slowdown_first != 0) header += "/RPM";
    put(header, 50, "DIST     GONE   TO GO    ETA");
    line(header);
    line(rule_line);
    for (int k = 0; k <= arrival_index(); ++k) {
        line(print_data_line(k));
        line(print_label_line(k));
        line("");
    }
    line(rule_line);

    std::string closing;
    if (!voyage.arr_local_text.empty())
        closing = "ETA " + voyage.arr_name + " " + voyage.arr_local_text;
    if (list_window().star_shown) {
        if (closing.size() > 38) {
            line(closing);
            closing.clear();
        }
        put(closing, 39, star_legend);
    }
    if (!closing.empty()) line(closing);
    if (beyond_month_wrap()) line(wrap_note);
    for (const std::string &note : land_notes()) line(note);
    if (!chart_notes[0].empty())
        for (const std::string &note : chart_notes)
            if (!note.empty()) line(note);
    line("\f");
    return out;
}

void print_waypoint_list() {
    print_job_shown(waypoint_list_print_text());
}
