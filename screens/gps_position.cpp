/*
 * Chooses the GPS fix that can stand for now or for a report time, and turns it into the program's
 * own texts and distances. gps_fix_for ranks the fixes by their seconds from the report time, and
 * gps_line joins label, position, leg figures, course and speed into one line. Positions go out as
 * text and back through read_coordinate, the reader of typed input, so they carry the text's
 * precision. Nothing is stored here: fixes come from platform::backend and legs from wp.
 */
#include "screens/gps_position.h"

#include "data/voyage_store.h"
#include "platform/platform.h"
#include "sailing/clock.h"
#include "sailing/fix_reckoning.h"
#include "sailing/text_forms.h"
#include "sailing/track_path.h"

#include <cmath>
#include <cstdio>

namespace {

using platform::GpsFix;

constexpr long long seconds_per_day = 86400;

// Seconds from DDHHMM time t to the fix, within the month (wrapped once by its
// length when nearer so).
long long seconds_from(const std::string &t, const GpsFix &fix) {
    // Rounded, since a fraction of an hour may miss the whole second: 20 minutes is 0.333... h and
    // must give 1200 s, not 1199.
    const long long report = static_cast<long long>(std::lround(ddhhmm_to_hours(t) * 3600));
    const long long at = fix.time.day * seconds_per_day + fix.time.hour * 3600 +
                         fix.time.minute * 60 + fix.time.second;
    long long d = at - report;
    const long long month = static_cast<long long>(std::lround(voyage_month().month_hours * 3600));
    // In a 30-day month (2592000 s), a fix on day 30 at 23:59:50 for report 010000 gives d =
    // 2591990, which becomes -10. A month length of 0 leaves d unwrapped.
    if (month > 0 && 2 * d > month) d -= month;
    if (month > 0 && -2 * d > month) d += month;
    return d;
}

std::string two(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string coordinate_text(double value, int width, char positive, char negative) {
    return format_position(static_cast<float>(std::abs(value)), width) + " " +
           (value < 0 ? negative : positive);
}

std::string tenths(double value) {
    return bare_number_text(round_tenths(static_cast<float>(value)));
}

// " XTE 0.4R (3)123.4mi" on the DR's leg.
std::string against_leg(const GpsFix &fix, const DrPosition &dr) {
    // Checked before dr_leg is used as an index: without a DR there is no leg to measure against,
    // and the caller's line simply ends after the position.
    if (dr.dr_basis_text.empty() || dr.at.cur_lon_text.empty()) return "";
    const int k = dr.dr_leg;
    const Waypoint &from = wp[k];
    const Waypoint &to = wp[k + 1];
    const auto a = signed_position(from);
    const auto b = signed_position(to);
    std::string text;
    double to_go;
    if (from.track_type == TrackType::coastal) {
        // A coastal leg gets no XTE; what remains is its stored length less the part already
        // covered.
        to_go = to.leg_dist - fix_reckoning::coastal_distance_along(a, b, fix.where, to.leg_dist);
    } else {
        const bool gc = from.track_type == TrackType::great_circle;
        const auto off = fix_reckoning::leg_offset(a, b, fix.where, gc);
        text = " XTE " + tenths(std::abs(off.cross_track)) + (off.cross_track < 0 ? "L" : "R");
        // Measured from the fix itself to the leg's end, by the leg's own kind of track, so being
        // off the track counts in the distance.
        to_go = fix_reckoning::sailed(fix.where, b, gc).distance;
    }
    return text + " (" + std::to_string(k + 1) + ")" + tenths(to_go) + "mi";
}

} // namespace

std::optional<GpsFix> fresh_gps_fix() {
    auto fix = platform::backend->gps_fix();
    if (!fix || !fix->has_position() || fix->age_seconds >= fresh_fix_seconds) return std::nullopt;
    return fix;
}

std::optional<GpsFix> gps_fix_for(const std::string &t) {
    std::optional<GpsFix> best;
    // One second past the window, so that the strict comparison below accepts 60 s and refuses 61
    // s. On a tie the fix considered first stays.
    long long best_off = fix_window_seconds + 1;
    const auto consider = [&](const GpsFix &fix) {
        const long long off = std::llabs(seconds_from(t, fix));
        if (off < best_off) {
            best = fix;
            best_off = off;
        }
    };
    for (const GpsFix &fix : platform::backend->gps_history()) consider(fix);
    const auto latest = platform::backend->gps_fix();
    if (latest && latest->has_position()) consider(*latest);
    // The latest fix (the last one held too) stands only while it is fresh.
    if (best && latest && best->time == latest->time && best->age_seconds >= fresh_fix_seconds)
        return std::nullopt;
    return best;
}

std::string gps_label(const GpsFix &fix) {
    return "GPS " + two(fix.time.hour) + ":" + two(fix.time.minute) + ":" + two(fix.time.second);
}

EnteredPosition gps_entered_position(const GpsFix &fix) {
    // The text always ends in its own letter, so no present position is needed to supply a default
    // hemisphere.
    const auto lat =
        read_coordinate(coordinate_text(fix.where.lat, 2, 'N', 'S'), CoordinateKind::latitude, "");
    const auto lon =
        read_coordinate(coordinate_text(fix.where.lon, 3, 'E', 'W'), CoordinateKind::longitude, "");
    return {*lat, *lon, false};
}

std::optional<platform::LatLon> present_lat_lon() {
    // An empty longitude text marks that there is no present position.
    if (present_position().lon_text.empty()) return std::nullopt;
    const auto lat = read_coordinate(present_position().lat_text, CoordinateKind::latitude, "");
    const auto lon = read_coordinate(present_position().lon_text, CoordinateKind::longitude, "");
    if (!lat || !lon) return std::nullopt;
    Position at;
    set_position(at, *lat, *lon);
    return signed_position(at);
}

std::optional<double> miles_from_dr(const GpsFix &fix) {
    const auto dr = present_lat_lon();
    if (!dr) return std::nullopt;
    return fix_reckoning::rhumb_line(*dr, fix.where).distance;
}

std::string gps_line(const GpsFix &fix, const DrPosition &dr) {
    const EnteredPosition at = gps_entered_position(fix);
    std::string line =
        gps_label(fix) + " " + at.lat.text + " " + at.lon.text + against_leg(fix, dr);
    // Course and speed are tested separately, as a fix may carry one without the other.
    if (fix.course) line += " COG " + course_three_digits(static_cast<float>(*fix.course));
    if (fix.speed) line += " SOG " + tenths(*fix.speed);
    return line;
}
