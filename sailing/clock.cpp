#include "sailing/clock.h"

#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "platform/platform.h"
#include "sailing/calendar.h"
#include "sailing/text_forms.h"

#include <cmath>

float month_hours = 0;

namespace {
const platform::StateReset state_reset{[] { month_hours = 0; }};
} // namespace

namespace {

std::string two_digits(int value) {
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

} // namespace

void month_length() {
    const double typed = number_value(voyage.dep_month);
    const int month = typed >= 1 && typed <= 12 && typed == std::floor(typed) ? int(typed) : 2;
    // The clock's year in this century: its last two digits decide a leap February.
    const int year = 2000 + platform::backend->now().year % 100;
    month_hours = 24.0f * days_in_month(year, month);
}

std::string now_ddhhmm() {
    platform::DateTime clock = platform::backend->now();
    return two_digits(clock.day) + two_digits(clock.hour) + two_digits(clock.minute);
}

std::string default_zone(float lon_deg, const std::string &lon_hemi) {
    int z = static_cast<int>(std::floor((lon_deg + 7.5f) / 15.0f));
    if (lon_hemi == "E") return number_text(-z);
    return "+" + number_text(z).substr(1, 3);
}
