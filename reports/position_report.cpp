#include "reports/position_report.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "reports/voyage_log.h"
#include "sailing/clock.h"
#include "sailing/dr_position.h"
#include "sailing/fix_reckoning.h"
#include "sailing/sailing.h"
#include "sailing/text_forms.h"
#include "sailing/track_path.h"
#include "screens/clock_screen.h"
#include "screens/gps_position.h"
#include "screens/load_save.h"
#include "screens/position_entry.h"
#include "screens/waypoint_entry.h"

#include <algorithm>
#include <cmath>

ReportAnswers &report_answers() {
    static ReportAnswers answers;
    return answers;
}

namespace {
const platform::StateReset state_reset{[] { report_answers() = {}; }};
} // namespace

namespace {

constexpr ColourPair misc_title{14, 5};
constexpr int most_minutes_after_latest = 26 * 60;

// Where the dialogue goes on.
enum class Next {
    go_on,
    abandoned, // back to the menu
    whole,     // the whole report again, from the departure check
    screen,    // the report screen again, from the reload
    name       // the name again (after "Need yesterday's position!")
};

// What the dialogue found, stored when the officer enters it.
struct Report {
    std::string time;
    int k = 0;                         // the new waypoint's index: it lies on the leg k - 1 to k
    TrackType track = TrackType::none; // the track of that leg
    float coastal_d = 0;
    float coastal_whole = 0;
    std::optional<EnteredPosition> proposal; // the GPS fix of the report time
    std::optional<platform::LatLon> dr;      // the DR position of the report time
    std::string source = "typed";            // of the position: "GPS", "typed" or "DR"
};

void beeps(int n) {
    for (int i = 0; i < n; ++i) beep();
}

// Minutes of a time in the voyage month: before the departure's day and hour (or,
// with at_departure_is_next, at it) it is next month's.
long voyage_minutes(const std::string &time, bool at_departure_is_next) {
    float dep = ddhhmm_to_hours(wp[0].eta.empty() ? wp[0].fixed_time : wp[0].eta);
    float t = ddhhmm_to_hours(time);
    if (t < dep || (at_departure_is_next && t == dep)) t += voyage_month().month_hours;
    return std::lround(t * 60);
}

// The latest report's time: its typed time, or its ETA when that time was removed
// in the list.
const std::string &latest_report_time() {
    const Waypoint &latest = wp[voyage.pr_index];
    return latest.fixed_time.empty() ? latest.eta : latest.fixed_time;
}

bool refused(const std::string &text) {
    print_at(24, 28, text);
    beeps(4);
    hold_message();
    console_state().key_text = "X";
    clear_row_24();
    return true;
}

// The report cannot be made: no departure time, or no slot for the new waypoint.
bool report_refused() {
    if (wp[0].fixed_time.empty()) return refused("Need time of departure!");
    if (voyage.wp_count >= max_waypoint_index && voyage.prev_pr_index == 0)
        return refused("Waypoint list is full!");
    return false;
}

// A refusal of the typed time on row 25, in place of the one before.
void refuse_time(int col, const std::string &text) {
    beep();
    print_at(25, 1, blank_line);
    print_at(25, col, text);
}

// The report time at the row after row_r; Next::go_on with a time accepted.
Next ask_time(int row_r, std::string &time) {
    for (;;) {
        locate(row_r, 1);
        print_line();
        std::string prompt = "GMT DATE/TIME of position: DDHHMM";
        print_line(prompt + blank_line.substr(prompt.size()));
        locate(row_r + 1, 28);
        time = input_line();
        if (time.empty()) return Next::abandoned;
        validate_ddhhmm(time);
        if (clock_state().date_time_error == "E") continue;
        switch (report_time_order(time)) {
        case ReportTimeOrder::same_as_latest:
            refuse_time(16, "Edit EXISTING waypoint from WAYPOINT LIST.");
            continue;
        case ReportTimeOrder::before_latest:
            refuse_time(22, "Enter a Date/time later than " + latest_report_time() + " !");
            continue;
        case ReportTimeOrder::over_a_day_later:
            print_at(25, 1, blank_line); // the refusal of an earlier answer
            beep();
            print_at(24, 17, "Need yesterday's position!  Enter it? (Y/N) ");
            wait_yes_no();
            if (console_state().key_text == "Y") {
                clear_row_24();
                locate(row_r - 2, 1);
                return Next::name;
            }
            break;
        case ReportTimeOrder::accepted: break;
        }
        print_at(25, 1, blank_line);
        return Next::go_on;
    }
}

// The GPS fix of the report time below the DR, when there is one: it is proposed
// (Enter takes it) and its letters become the default hemispheres.
void show_gps_proposal(const std::string &time, Report &report) {
    report.proposal.reset();
    const auto fix = gps_fix_for(time);
    if (!fix) return;
    report.proposal = gps_entered_position(*fix);
    std::string line =
        gps_label(*fix) + ": " + report.proposal->lat.text + "  " + report.proposal->lon.text;
    if (const auto far = miles_from_dr(*fix); far && *far > far_from_dr_miles)
        line += "  " + bare_number_text(std::round(*far)) + " mi from DR!";
    print_at(cursor_row(), 1, line);
    present_position().lat_text = report.proposal->lat.text;
    present_position().lon_text = report.proposal->lon.text;
}

// The DR position for the time, shown as the proposal (with the GPS fix of the
// time, when there is one); its letters become the default hemispheres. Returns
// the row after it.
int show_dr_position(int row_r, const std::string &time, Report &report) {
    clear_row_24();
    locate(row_r + 3, 1);
    dr_on_track(time);
    print_line();
    print_line("DR position: " + present_position().lat_text + "  " + present_position().lon_text);
    report.dr = present_lat_lon();
    // No position (beyond the arrival, its name is shown): no default letters.
    if (present_position().lon_text.empty()) present_position().lat_text.clear();
    const int row_r2 = cursor_row();
    show_gps_proposal(time, report);
    return row_r2;
}

// Where the accepted position came from.
std::string source_of(const EnteredPosition &position, const Report &report) {
    if (!position.typed && report.proposal) return "GPS";
    const auto at = signed_position(entry().current_entry);
    constexpr double same = 0.001; // degrees: the texts' tenth of a minute
    if (report.dr && std::abs(at.lat - report.dr->lat) < same &&
        std::abs(at.lon - report.dr->lon) < same)
        return "DR";
    return "typed";
}

// The leg on which the typed position lies, from the latest report on: the first
// whose length exceeds the distance from its first waypoint to the position.
int leg_of_position() {
    for (int k = voyage.pr_index + 1; k <= voyage.wp_count; ++k) {
        const GeoPoint at = point_of(entry().current_entry);
        const LegGeometry g = relate_leg(point_of(wp[k - 1]), at);
        if (wp[k].leg_dist > leg_distance(g, wp[k - 1].track_type).distance) return k;
    }
    return 0;
}

// The position and its leg; Next::screen when the position was abandoned.
Next ask_position(int row_r2, Report &report) {
    for (;;) {
        locate(row_r2, 1);
        print_line();
        auto position = enter_position(false, 0, report.proposal ? &*report.proposal : nullptr);
        if (!position) return Next::screen;
        take_position(*position);
        report.source = source_of(*position, report);
        report.k = leg_of_position();
        if (report.k != 0) return Next::go_on;
        beep();
        print_at(24, 26, "* Position error...re-enter");
        print_at(row_r2 + 2, 1, blank_line); // the refused longitude
    }
}

std::string tenths_of(double x) {
    return bare_number_text(round_tenths(static_cast<float>(x)));
}

// The coastal distance worked out from the GPS position, shown after the prompt:
// Enter takes it, typing replaces it.
std::string ask_proposed_distance(const std::string &prompt, const Report &report) {
    const float whole = report.coastal_whole;
    const double along = fix_reckoning::coastal_distance_along(
        signed_position(wp[report.k - 1]), signed_position(wp[report.k]),
        signed_position(entry().current_entry), whole);
    const std::string proposed = tenths_of(along);
    const int r = cursor_row();
    print_at(r, 1, prompt + proposed);
    locate(r, static_cast<int>(prompt.size()) + 1);
    std::string answer = input_line();
    if (answer.empty()) answer = proposed;
    print_at(r, 1, blank_line);
    print_at(r, 1, prompt + answer);
    locate(r + 1, 1);
    return answer;
}

// On a coastal leg: the distance along the coast from its first waypoint, 0 to the
// leg's length (a longer one would leave a negative remainder).
Next ask_coastal_distance(Report &report) {
    report.track = wp[report.k - 1].track_type;
    if (report.track != TrackType::coastal) return Next::go_on;
    report.coastal_whole = wp[report.k].leg_dist;
    const Waypoint &from = wp[report.k - 1];
    const std::string prompt = "DISTANCE FROM " + from.lat_text + " " + from.lon_text + ": ";
    for (;;) {
        const int r = cursor_row();
        std::string answer;
        if (report.source == "GPS") {
            answer = ask_proposed_distance(prompt, report);
        } else {
            answer = input_line(prompt);
        }
        if (answer.empty()) return Next::whole;
        float d = static_cast<float>(number_value(answer));
        if (d >= 0 && d <= report.coastal_whole) {
            report.coastal_d = d;
            return Next::go_on;
        }
        beep();
        print_at(r, 1, blank_line);
        locate(r, 1);
    }
}

std::string ask_at_25(const std::string &prompt) {
    locate(cursor_row(), 25);
    return input_line(prompt);
}

// The watch officer, typed over the name shown; the row then shows the name kept,
// over what was shown and typed (up to column 79).
void ask_watch_officer() {
    locate(cursor_row(), 25);
    print_line("WATCH OFFICER: " + voyage.watch_officer);
    const int row = cursor_row() - 1;
    const std::size_t shown = voyage.watch_officer.size();
    locate(row, 40);
    std::string answer = input_line();
    if (!answer.empty()) voyage.watch_officer = clean_quotes(answer);
    std::string field = voyage.watch_officer;
    field.resize(std::min<std::size_t>(std::max({field.size(), shown, answer.size()}), 40), ' ');
    print_at(row, 40, field);
    locate(row + 1, 1);
}

void ask_miscellaneous() {
    print_line();
    set_colours(misc_title);
    print_at(cursor_row(), 20, "POSITION REPORT MISCELLANEOUS INFORMATION");
    print_line();
    set_colours(colours::note);
    voyage.pr_date = clean_quotes(ask_at_25("TODAY'S DATE: "));
    if (voyage.pr_date.empty()) {
        voyage.voyage_no.clear();
        report_answers().pr_remarks.clear();
        voyage.watch_officer.clear();
        return;
    }
    std::string prompt = "VOYAGE #";
    if (!voyage.voyage_no.empty()) prompt += ", (if not " + voyage.voyage_no + ")";
    std::string answer = ask_at_25(prompt + ": ");
    if (!answer.empty()) voyage.voyage_no = clean_quotes(answer);
    report_answers().pr_remarks = ask_at_25("REMARKS: ");
    ask_watch_officer();
}

// "Enter ,Re-enter ?": true for Enter, false for Re-enter.
bool confirmed() {
    set_colours(colours::note);
    print_at(25, 22, "Enter ,Re-enter ? (Remember to SAVE file!)");
    set_colours(colours::title);
    print_at(25, 22, "E");
    print_at(25, 29, "R");
    set_colours(colours::note);
    for (;;) {
        wait_key();
        if (console_state().key_text == "R") {
            clear_row_24();
            return false;
        }
        if (console_state().key_text == "E") {
            clear_screen();
            return true;
        }
    }
}

// From the reload to the confirmation.
Next report_dialogue(Report &report) {
    for (;;) {
        show_screen_title(31, " POSITION REPORT ");
        Next next = Next::name;
        while (next == Next::name) {
            if (plan_state().slowdown_first != 0) {
                reload_working_file();
                if (console_state().key_text == "A") return Next::abandoned;
                // The voyage as saved may have no room or no departure time.
                if (report_refused()) return Next::abandoned;
                show_screen_title(31, " POSITION REPORT "); // over the "Loading" screen
            }
            print_line();
            // Asked again after "Need yesterday's position!": over the name typed before.
            const int name_row = cursor_row();
            print_at(name_row, 1, blank_line);
            locate(name_row, 1);
            report_answers().pr_name_text = input_line("NAME or TIME of Position Report ", true);
            const int row_r = cursor_row();
            next = ask_time(row_r, report.time);
            if (next == Next::go_on) {
                next = ask_position(show_dr_position(row_r, report.time, report), report);
            }
        }
        if (next == Next::screen) continue;
        if (next != Next::go_on) return next;
        next = ask_coastal_distance(report);
        if (next != Next::go_on) return next;
        ask_miscellaneous();
        if (voyage.arr_zone.empty()) enter_zone();
        return confirmed() ? Next::go_on : Next::whole;
    }
}

// The report as a waypoint; the older report waypoint goes.
void store_report(Report &report) {
    const int p = voyage.pr_index;
    if (voyage.prev_pr_index != 0) {
        report_answers().report_recompute_from = voyage.prev_pr_index;
        int older = voyage.prev_pr_index;
        voyage.prev_pr_index = 0;
        // A coastal leg split by the older report is whole again: its two parts
        // join, as the ETA computation keeps a coastal distance as it stands.
        remove_joining_legs(older);
        --report.k;
    } else {
        report_answers().report_recompute_from = p != 0 ? p : 1;
    }
    const int k = report.k;
    insert_shift(k);
    wp[k].track_type = report.track;
    entry().current_entry.entry_time = report.time;
    entry().current_entry.entry_label = "NOON POSITION";
    entry().current_entry.entry_track = report.track;
    entry().current_entry.entry_speed = 0;
    if (report.track == TrackType::coastal) {
        wp[k].leg_dist = report.coastal_d;
        entry().current_entry.entry_dist_text =
            bare_number_text(report.coastal_whole - report.coastal_d);
    }
    commit_waypoint(k);
    voyage.prev_pr_index = voyage.pr_index;
    voyage.pr_index = k;
}

// Miles from the reported position to the arrival along the plan: to the end of
// its leg as the leg is sailed, then the legs after it.
double miles_to_go(const Report &report, platform::LatLon at) {
    const Waypoint &next = wp[report.k];
    const bool gc = report.track == TrackType::great_circle;
    const double to_next = report.track == TrackType::coastal
                               ? report.coastal_whole - report.coastal_d
                               : fix_reckoning::sailed(at, signed_position(next), gc).distance;
    return to_next + wp[voyage.wp_count].total_dist - next.total_dist;
}

// The report as the log keeps it, worked out from the accepted position against the
// previous report (or the departure) and the DR of the report time. Read before
// the report is stored.
LogEntry log_entry_of(const Report &report) {
    const bool first = voyage.pr_index == 0;
    const std::string &previous_time = first ? wp[0].fixed_time : latest_report_time();
    const double hours =
        (voyage_minutes(report.time, !first) - voyage_minutes(previous_time, false)) / 60.0;
    const Position &accepted = entry().current_entry;
    const auto at = signed_position(accepted);
    const auto good = fix_reckoning::made_good(signed_position(wp[voyage.pr_index]), at, hours);
    LogEntry entry{report.time,
                   accepted.lat_text,
                   accepted.lon_text,
                   report.source,
                   course_text(static_cast<float>(good.course)),
                   bare_number_text(std::round(good.speed * 100) / 100),
                   tenths_of(good.distance),
                   tenths_of(miles_to_go(report, at)),
                   "",
                   "",
                   report_answers().pr_remarks};
    if (report.dr) {
        const auto current = fix_reckoning::set_and_drift(*report.dr, at, hours);
        entry.set = course_three_digits(static_cast<float>(current.set));
        entry.drift = tenths_of(current.drift);
    }
    return entry;
}

void log_report(const LogEntry &entry) {
    if (append_to_log(entry)) return;
    print_at(24, 28, "Voyage log not written!");
    beep();
    hold_message();
    clear_row_24();
}

} // namespace

ReportTimeOrder report_time_order(const std::string &time) {
    if (voyage.pr_index == 0) return ReportTimeOrder::accepted;
    const std::string &latest = latest_report_time();
    long t_new = voyage_minutes(time, true);
    long t_p = voyage_minutes(latest, false);
    if (t_new == t_p) return ReportTimeOrder::same_as_latest;
    if (t_new < t_p) return ReportTimeOrder::before_latest;
    if (t_new - t_p > most_minutes_after_latest) return ReportTimeOrder::over_a_day_later;
    return ReportTimeOrder::accepted;
}

void position_report() {
    for (;;) {
        if (report_refused()) return;
        Report report;
        Next next = report_dialogue(report);
        if (next == Next::abandoned) {
            console_state().key_text = "A";
            return;
        }
        if (next == Next::whole) continue;
        const LogEntry entry = log_entry_of(report);
        store_report(report);
        log_report(entry);
        return;
    }
}
