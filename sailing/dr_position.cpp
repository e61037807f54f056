#include "sailing/dr_position.h"

#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "sailing/clock.h"
#include "sailing/sailing.h"
#include "sailing/text_forms.h"

#include <algorithm>
#include <cmath>

namespace {

PresentPosition present;
const platform::StateReset state_reset{[] { present = {}; }};

float eta_hours(int i) {
    return ddhhmm_to_hours(wp[i].eta);
}

// Arc in radians whose sine is s, -pi/2 to pi/2, as atan(s / sqrt(1 - s^2)); a sine
// that rounding carries to or past +-1 gives +-pi/2.
double arc_of_sine(double s) {
    double rest = 1 - s * s;
    if (rest <= 0) return std::copysign(pi_s / 2.0, s);
    return std::atan(s / std::sqrt(rest));
}

// Westward longitude on a 0-360 scale: west as it is, east (or other) as 360
// less it.
double westward(double lon, Hemisphere letter) {
    return letter == Hemisphere::west ? lon : 360 - lon;
}

// A westward-scale value folded into 0-360 and read back as magnitude and letter.
Longitude from_westward(double a) {
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360;
    if (a < 180) return {a, Hemisphere::west};
    return {360 - a, Hemisphere::east};
}

TrackPosition formatted(double lat_r, Hemisphere start_letter, const Longitude &lon) {
    DrTexts texts = format_dr_position(lat_r, start_letter, lon.value, lon.letter);
    present_position().lat_text = texts.lat_text;
    present_position().lon_text = texts.lon_text;
    TrackPosition at;
    at.lat_r = lat_r;
    at.lat_hemi = texts.lat_letter;
    at.lat_part = texts.lat_part;
    at.lon = lon.value;
    at.lon_hemi = lon.letter;
    at.cur_lat_text = texts.lat_text;
    at.cur_lon_text = texts.lon_text;
    return at;
}

TrackPosition rhumb_line_position(int k, double d) {
    const Waypoint &start = wp[k];
    double lat1 = start.lat_deg, lon1 = start.lon_deg;
    double course = rad * start.course;
    double mp1 = meridional_parts(lat1);
    double dlat = d * std::cos(course) * rad * deg / 60;
    double lat = start.lat_hemi == Hemisphere::north ? lat1 + dlat : lat1 - dlat;
    double mp2 = meridional_parts(std::fabs(lat));
    if (lat < 0) mp2 = -mp2;
    double dlo = std::tan(course) >= near_east_west
                     ? d / (std::cos(rad * (lat + lat1) * 0.5) * 60)
                     : std::fabs(std::tan(course)) * std::fabs(mp2 - mp1) / 60;
    bool add = (start.lon_hemi == Hemisphere::west && start.course > 180) ||
               (start.lon_hemi == Hemisphere::east && start.course < 180);
    Longitude lon = normalise_longitude(add ? lon1 + dlo : lon1 - dlo, start.lon_hemi);
    TrackPosition at = formatted(lat / deg, start.lat_hemi, lon);
    at.cur_course_text = start.course_text;
    return at;
}

// Distance in miles from the start of leg g to a latitude (degrees, seen from the
// start's hemisphere) and a westward-scale longitude a (the start's is a1), by great
// circle.
float gc_distance_to(LegGeometry g, double lat_deg, double a, double a1) {
    g.lat2_rel = lat_deg;
    g.dlo = std::fabs(a - a1);
    return leg_distance(g, TrackType::great_circle).distance;
}

// The great-circle course from a position to waypoint k + 1.
std::string gc_course_onward(const TrackPosition &from, int k) {
    const GeoPoint start{static_cast<float>(std::fabs(deg * from.lat_r)), from.lat_hemi, from.lon,
                         from.lon_hemi};
    const LegGeometry g = relate_leg(start, point_of(wp[k + 1]));
    return course_text(true_course(g, g.dlo == 0 ? 0 : gc_course_degrees(g)));
}

// Along a meridian (leg g from waypoint k): no vertex to run from; the latitude
// changes by d / 60.
TrackPosition meridian_position(const LegGeometry &g, int k, double d) {
    const Waypoint &start = wp[k];
    bool poleward = g.lat2_rel >= g.lat1;
    double lat = poleward ? start.lat_deg + d / 60 : start.lat_deg - d / 60;
    std::string course = course_text(true_course(g, 0));
    TrackPosition at =
        formatted(rad * lat, start.lat_hemi, normalise_longitude(start.lon_deg, start.lon_hemi));
    at.cur_course_text = course;
    return at;
}

// Along the equator: the great circle is the equator itself, with no vertex to
// tell the two directions apart; the run goes the leg's way, east or west.
TrackPosition equator_position(int k, double d) {
    const Waypoint &start = wp[k];
    double a1 = westward(start.lon_deg, start.lon_hemi);
    double a = start.course < 180 ? a1 - d / 60 : a1 + d / 60;
    TrackPosition at = formatted(0, start.lat_hemi, from_westward(a));
    at.cur_course_text = start.course_text;
    return at;
}

// Through the vertex: the arc from the position to the vertex gives its latitude
// and its difference of longitude from the vertex; of the two longitudes that
// fit, the one whose distance from the start is nearer to d is taken.
TrackPosition great_circle_position(int k, double d) {
    const Waypoint &start = wp[k];
    const LegGeometry g = relate_leg(point_of(start), point_of(wp[k + 1]));
    if (g.dlo == 0) return meridian_position(g, k, d);
    if (g.lat1 == 0 && g.lat2_rel == 0) return equator_position(k, d);
    GcVertex v = gc_vertex(g);
    double b = arc_of_sine(std::cos(rad * start.lat_deg) * v.k);
    double r = b - static_cast<float>(d / 60) * rad;
    double y = std::cos(r) * v.sin_v;
    double lat = arc_of_sine(y);
    double cos_lat = std::sqrt(std::max(0.0, 1 - y * y));
    double z = cos_lat == 0 ? 0 : std::clamp(std::sin(r) / cos_lat, -1.0, 1.0);
    double dlo_dr = arc_of_sine(z) * deg;
    // More than 90 degrees of arc from the vertex: the longitude lies beyond the node.
    if (std::cos(r) < 0) dlo_dr = std::copysign(180.0, dlo_dr) - dlo_dr;
    double a1 = westward(start.lon_deg, start.lon_hemi);
    double av = westward(v.lon.value, v.lon.letter);
    double lat_deg = lat * deg;
    float west_off = std::fabs(gc_distance_to(g, lat_deg, av - dlo_dr, a1) - d);
    float east_off = std::fabs(gc_distance_to(g, lat_deg, av + dlo_dr, a1) - d);
    double a = west_off < east_off ? av - dlo_dr : av + dlo_dr;
    TrackPosition at = formatted(lat, start.lat_hemi, from_westward(a));
    at.cur_course_text = gc_course_onward(at, k);
    return at;
}

// No position, only a text in the latitude's place ("???", the arrival's name).
TrackPosition text_only(const std::string &text) {
    present_position().lat_text = text;
    present_position().lon_text = "";
    TrackPosition at;
    at.cur_lat_text = text;
    return at;
}

// A position that cannot be given.
DrPosition unknown_position() {
    DrPosition dr;
    dr.at = text_only("???");
    return dr;
}

DrPosition beyond_arrival(DrPosition dr) {
    dr.at = text_only(voyage.arr_name);
    return dr;
}

std::string speed_text(float speed) {
    return number_text(round_hundredths(speed)).substr(1, 5);
}

// The position on leg i at dist_run past waypoint i.
DrPosition position_at(DrPosition dr, int i) {
    dr.dr_leg = i;
    dr.dr_next_wp_text = number_text(i + 1).substr(1, 2);
    if (wp[i].track_type == TrackType::coastal) {
        dr.at = text_only("???");
        dr.at.cur_course_text = "VAR";
        return dr;
    }
    dr.at = position_on_leg(i, dr.dist_run);
    return dr;
}

// Run from the departure at speed(0); base_hours holds the departure's hour count.
DrPosition from_departure(DrPosition dr, float now_run) {
    int n = voyage.wp_count;
    if (dr.base_hours > now_run) now_run += voyage_month().month_hours;
    dr.dist_run = (now_run - dr.base_hours) * wp[0].speed;
    dr.base_index = 0;
    dr.dr_speed = wp[0].speed;
    dr.dr_speed_text = wp[0].speed_text;
    dr.dr_basis_text = "TIME OF DEPARTURE";
    if (wp[n].total_dist < dr.dist_run) return beyond_arrival(dr);
    int i = 0;
    while (i < n - 1 && wp[i + 1].total_dist < dr.dist_run) ++i;
    dr.dist_run -= wp[i].total_dist;
    return position_at(dr, i);
}

// Run from base_index (at or before waypoint i) at dr_speed since base_hours.
DrPosition from_base(DrPosition dr, int i, float now_run) {
    int n = voyage.wp_count;
    if (dr.base_hours > now_run) now_run += voyage_month().month_hours;
    dr.dist_run =
        (now_run - dr.base_hours) * dr.dr_speed - wp[i].total_dist + wp[dr.base_index].total_dist;
    dr.dr_speed_text = speed_text(dr.dr_speed);
    if (wp[i].total_dist + dr.dist_run > wp[n].total_dist) return beyond_arrival(dr);
    while (dr.dist_run < 0 && i > 0) {
        dr.dist_run += wp[i].leg_dist;
        --i;
    }
    // Ahead of the plan (a speed made good above the planned one): past the next
    // waypoint the run goes on along the legs after it.
    while (i < n - 1 && dr.dist_run > wp[i + 1].leg_dist) {
        dr.dist_run -= wp[i + 1].leg_dist;
        ++i;
    }
    // Rounding can leave a trace behind the departure point: the run starts there.
    dr.dist_run = std::max(dr.dist_run, 0.0f);
    return position_at(dr, i);
}

// A time earlier in the month than the departure's day and hour reads as next
// month's; when that puts it beyond the arrival and it lies nearer before the
// departure than after the arrival, the ship has not sailed yet.
bool before_departure(float t) {
    const float dep = eta_hours(0);
    if (t >= dep) return false;
    float arr = eta_hours(voyage.wp_count);
    if (arr < dep) arr += voyage_month().month_hours;
    const float next_month = t + voyage_month().month_hours;
    return next_month > arr && dep - t <= next_month - arr;
}

// At the departure point, not yet run: the course is that of the first leg.
DrPosition at_departure(DrPosition dr) {
    const Waypoint &start = wp[0];
    dr.at = formatted(rad * start.lat_deg, start.lat_hemi,
                      normalise_longitude(start.lon_deg, start.lon_hemi));
    dr.at.cur_course_text = start.track_type == TrackType::coastal ? "VAR" : start.course_text;
    dr.dr_basis_text = start.eta + " DEPARTURE, NOT YET SAILED";
    dr.base_hours = eta_hours(0);
    dr.dr_speed = start.speed;
    dr.dr_speed_text = start.speed_text;
    dr.dr_next_wp_text = "1";
    return dr;
}

bool is_report(int j) {
    return j == voyage.pr_index || j == voyage.prev_pr_index;
}

// With a slow-down plan, the waypoint the plan runs from: the last one with a
// fixed time before the first slow-down waypoint (0 without a plan).
int plan_start() {
    int k = plan_state().slowdown_first - 1;
    while (k > 0 && wp[k].fixed_time.empty()) --k;
    return std::max(k, 0);
}

// Along the plan: from the ETA of waypoint i (the one last passed, leg.prev) at
// the planned speed of its leg, so that the DR keeps to the list's times.
DrPosition along_plan(DrPosition dr, const CurrentLeg &leg, int i) {
    dr.dr_speed = wp[i].speed;
    dr.dr_speed_text = speed_text(dr.dr_speed);
    if (!leg.found) return beyond_arrival(dr);
    dr.dist_run = std::min((leg.now - leg.prev) * dr.dr_speed, wp[i + 1].leg_dist);
    return position_at(dr, i);
}

// The run from the basis dr holds: past the fix a slow-down plan runs from, the
// plan's times and speeds; otherwise dr_speed from base_hours.
DrPosition run_from_basis(const DrPosition &dr, const CurrentLeg &leg, int i, float now_run) {
    if (plan_state().slowdown_first > 0 && i >= plan_start()) return along_plan(dr, leg, i);
    return from_base(dr, i, now_run);
}

} // namespace

CurrentLeg find_current_leg(const std::string &t) {
    return find_current_leg_at(ddhhmm_to_hours(t));
}

CurrentLeg find_current_leg_at(float now) {
    int n = voyage.wp_count;
    CurrentLeg leg;
    leg.prev = eta_hours(0);
    leg.now = leg.prev > now ? now + voyage_month().month_hours : now;
    if (n < 1) return leg; // the departure is the arrival: no leg
    for (int i = 1;; ++i) {
        float h = eta_hours(i);
        if (h < leg.prev) h += voyage_month().month_hours;
        if (h > leg.now) {
            leg.index = i;
            leg.found = true;
            return leg;
        }
        if (i >= n) {
            leg.index = n;
            return leg;
        }
        leg.prev = h;
    }
}

TrackPosition position_on_leg(int k, double d) {
    if (wp[k].track_type == TrackType::great_circle) return great_circle_position(k, d);
    return rhumb_line_position(k, d);
}

DrPosition dr_on_track(const std::string &t) {
    if (voyage.wp_count < 1 || wp[0].fixed_time.empty() || wp[0].eta.empty())
        return unknown_position();
    float now_run = ddhhmm_to_hours(t);
    if (before_departure(now_run)) return at_departure({});
    CurrentLeg leg = find_current_leg_at(now_run);
    int i = leg.index - 1;
    DrPosition dr;
    dr.base_hours = leg.prev;
    if (i <= 0) return from_departure(dr, now_run);
    dr.base_index = i;
    int p = voyage.pr_index, q = voyage.prev_pr_index;
    int k = i;
    for (;;) {
        while (k > 0 && wp[k].fixed_time.empty()) --k;
        if (k == 0) {
            dr.base_hours = eta_hours(0);
            return from_departure(dr, now_run);
        }
        if (k == p && q != 0) {
            if (wp[p].eta.empty()) return unknown_position();
            dr.dr_basis_text = wp[p].eta + " NOON POSITION";
            dr.base_index = p;
            dr.dr_speed = voyage.pr_avg_speed;
            dr.base_hours = eta_hours(p);
            return run_from_basis(dr, leg, i, now_run);
        }
        if (!is_report(k)) break;
        --k;
    }
    // The fix's own hour count: the leg search may have carried it into the next
    // month, which the comparison with the fix before it does here.
    dr.base_index = k;
    dr.base_hours = k != i ? ddhhmm_to_hours(wp[k].fixed_time) : eta_hours(i);
    int j = k;
    do --j;
    while (j > 0 && (is_report(j) || wp[j].fixed_time.empty()));
    if (wp[j].eta.empty()) return unknown_position();
    float h_j = eta_hours(j);
    if (h_j > dr.base_hours) dr.base_hours += voyage_month().month_hours;
    // Two fixes at one time give no speed made good.
    if (dr.base_hours == h_j) return unknown_position();
    dr.dr_speed = (wp[dr.base_index].total_dist - wp[j].total_dist) / (dr.base_hours - h_j);
    dr.dr_basis_text = wp[dr.base_index].eta + " FIX";
    return run_from_basis(dr, leg, i, now_run);
}

PresentPosition &present_position() {
    return present;
}
