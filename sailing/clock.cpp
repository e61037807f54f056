/*
 * Keeps the voyage month's length in hours and turns the clock and longitudes into texts.
 * month_hours starts at 0, so month_length must run before an hour count is wrapped by it.
 */
#include "sailing/clock.h"

#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "platform/platform.h"
#include "sailing/calendar.h"
#include "sailing/text_forms.h"

#include <cmath>

namespace {
VoyageMonth month;
const platform::StateReset state_reset{[] { month = {}; }};
} // namespace

VoyageMonth &voyage_month() {
    return month;
}

namespace {

std::string two_digits(int value) {
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

} // namespace

float month_hours_of(const std::string &dep_month, int year) {
    const double typed = number_value(dep_month);
    const int month = typed >= 1 && typed <= 12 && typed == std::floor(typed) ? int(typed) : 2;
    // The year in this century: its last two digits decide a leap February.
    return 24.0f * days_in_month(2000 + year % 100, month);
}

void month_length() {
    voyage_month().month_hours = month_hours_of(voyage.dep_month, platform::backend->now().year);
}

std::string now_ddhhmm() {
    // One reading serves all three fields, so they cannot straddle a minute or midnight.
    platform::DateTime clock = platform::backend->now();
    return two_digits(clock.day) + two_digits(clock.hour) + two_digits(clock.minute);
}

std::string default_zone(float lon_deg, Hemisphere lon_hemi) {
    // Zones are 15 degrees wide, centred on their meridians: 75 W gives floor(5.5), so "+5"; 140 E
    // gives floor(9.83), so "-9".
    int z = static_cast<int>(std::floor((lon_deg + 7.5f) / 15.0f));
    if (lon_hemi == Hemisphere::east) return number_text(-z);
    return "+" + number_text(z).substr(1, 3);
}
