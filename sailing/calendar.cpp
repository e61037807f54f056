/*
 * Wraps the std::chrono Gregorian calendar for month lengths, day counts and date checks.
 */
#include "sailing/calendar.h"

#include <chrono>

int days_in_month(int year, int month) {
    using namespace std::chrono;
    const year_month_day_last last{std::chrono::year{year},
                                   month_day_last{std::chrono::month{unsigned(month)}}};
    return static_cast<int>(unsigned(last.day()));
}

long long days_since_1970(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days date = std::chrono::year{year} / std::chrono::month{unsigned(month)} /
                          std::chrono::day{unsigned(day)};
    return date.time_since_epoch().count();
}

bool is_calendar_date(int year, int month, int day) {
    // The month test comes first because && stops there, so days_in_month is asked only about
    // months 1-12. For 29 February, 2023 fails and 2024 passes.
    return month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(year, month);
}
