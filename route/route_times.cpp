/*
 * Converts between six-digit day, hour and minute texts, which carry no month or year, and ISO
 * 8601 times in UTC. On the way out, voyage_calendar_month settles the starting month and year
 * from the clock, and iso_times walks the texts from there in order, stepping a month on when they
 * run backwards. On the way in, parse_iso_time checks a text and shifts it to UTC, and ddhhmm_of
 * shortens the result. Both directions work in whole minutes, and no state is kept between calls.
 */
#include "route/route_times.h"

#include "sailing/calendar.h"
#include "sailing/text_forms.h"

#include <chrono>
#include <cstdio>

namespace {

using namespace std::chrono;

bool is_six_digits(const std::string &text) {
    if (text.size() != 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Does no checking itself: the range must already have passed digits_at or is_six_digits.
int digits(const std::string &text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

bool digits_at(const std::string &text, size_t at, size_t count) {
    if (at + count > text.size()) return false;
    for (size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

std::string iso_text(sys_seconds when) {
    // floor rounds down even before 1970, so the time of day left over is never negative.
    const sys_days day = floor<days>(when);
    const year_month_day date{day};
    const hh_mm_ss time{when - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:00Z", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()),
                  static_cast<long long>(time.hours().count()),
                  static_cast<long long>(time.minutes().count()));
    return text;
}

// Minutes east of UTC of a zone text ("Z", "+02:00", "-05:30", "" = UTC); false
// for another form.
bool zone_minutes(const std::string &zone, int &minutes) {
    if (zone.empty() || zone == "Z" || zone == "z") {
        minutes = 0;
        return true;
    }
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' ||
        !digits_at(zone, 1, 2) || !digits_at(zone, 4, 2))
        return false;
    const int hours = digits(zone, 1, 2), mins = digits(zone, 4, 2);
    if (hours > 14 || mins > 59) return false;
    // The sign covers hours and minutes alike: "-05:30" gives -(5 * 60 + 30) = -330.
    minutes = (zone[0] == '-' ? -1 : 1) * (hours * 60 + mins);
    return true;
}

} // namespace

// A dep_month that is no whole number from 1 to 12 gives way to the clock's month. The year is the
// one that puts the month from six months before the clock to five after: with the clock in
// January, month 12 falls in the previous year; with the clock in December, month 1 falls in the
// next.
CalendarMonth voyage_calendar_month(const std::string &dep_month, const platform::DateTime &clock) {
    const double typed = number_value(dep_month);
    const int month = typed >= 1 && typed <= 12 && typed == int(typed) ? int(typed) : clock.month;
    int year = clock.year;
    if (month - clock.month > 5) --year;
    if (month - clock.month < -6) ++year;
    return {year, month};
}

// The result has one entry per text, in the same order, with nullopt for a text that is not six
// digits. Such a text leaves the month and the previous time as they were.
std::vector<std::optional<std::string>> iso_times(const std::vector<std::string> &ddhhmm,
                                                  CalendarMonth month) {
    std::vector<std::optional<std::string>> result;
    year_month in_month = year{month.year} / std::chrono::month{unsigned(month.month)};
    float previous = -1;
    for (const std::string &text : ddhhmm) {
        if (!is_six_digits(text)) {
            result.emplace_back();
            continue;
        }
        const float hours = ddhhmm_to_hours(text);
        // A smaller value than the last means the month has turned: 302200 followed by 010400
        // moves on one month, and December carries into the next year. Equal times stay in the
        // month, and the starting -1 keeps the first text from advancing it.
        if (hours < previous) in_month += months{1};
        previous = hours;
        const sys_seconds when = sys_days{in_month / 1} + days{digits(text, 0, 2) - 1} +
                                 std::chrono::hours{digits(text, 2, 2)} +
                                 minutes{digits(text, 4, 2)};
        result.emplace_back(iso_text(when));
    }
    return result;
}

std::optional<platform::DateTime> parse_iso_time(const std::string &text) {
    // YYYY-MM-DDThh:mm:ss, then an optional fraction and zone.
    if (!digits_at(text, 0, 4) || text.size() < 19 || text[4] != '-' || !digits_at(text, 5, 2) ||
        text[7] != '-' || !digits_at(text, 8, 2) || text[10] != 'T' || !digits_at(text, 11, 2) ||
        text[13] != ':' || !digits_at(text, 14, 2) || text[16] != ':' || !digits_at(text, 17, 2))
        return std::nullopt;
    size_t rest = 19;
    if (rest < text.size() && text[rest] == '.') {
        ++rest;
        const size_t first = rest;
        while (rest < text.size() && text[rest] >= '0' && text[rest] <= '9') ++rest;
        if (rest == first) return std::nullopt;
    }
    int zone = 0;
    if (!zone_minutes(text.substr(rest), zone)) return std::nullopt;
    const year_month_day date{year{digits(text, 0, 4)}, month{unsigned(digits(text, 5, 2))},
                              day{unsigned(digits(text, 8, 2))}};
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2);
    // 24:00:00 is accepted as the end of the day and becomes 00:00 of the next.
    if (!is_calendar_date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2)) ||
        hour > 24 || minute > 59 || digits(text, 17, 2) > 59 ||
        (hour == 24 && (minute != 0 || digits(text, 17, 2) != 0)))
        return std::nullopt;
    // The minutes may go negative or past 59 here, and the sum carries into the date:
    // 2024-03-01T01:30:00+02:00 becomes 29 February, 23:30. Seconds and fraction are checked but
    // dropped.
    const sys_seconds when = sys_days{date} + hours{hour} + minutes{minute - zone};
    const sys_days day = floor<days>(when);
    const year_month_day utc{day};
    const hh_mm_ss time{when - day};
    return platform::DateTime{
        int(utc.year()),           int(unsigned(utc.month())),  int(unsigned(utc.day())),
        int(time.hours().count()), int(time.minutes().count()), 0};
}

std::string ddhhmm_of(const platform::DateTime &when) {
    char text[16];
    // The remainders hold each field to two digits, so the text fits the buffer.
    std::snprintf(text, sizeof text, "%02d%02d%02d", when.day % 100, when.hour % 100,
                  when.minute % 100);
    return text;
}
