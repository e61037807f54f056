// The calendar of the voyage month, the clock screen and the route times.
#include "sailing/calendar.h"

#include <gtest/gtest.h>

namespace {

// 2026 is not a leap year, so February has 28 days. Each month's last day must be accepted and the
// day after it refused.
TEST(Calendar, DaysOfEveryMonth) {
    const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(days_in_month(2026, month), days[month - 1]) << month;
        EXPECT_TRUE(is_calendar_date(2026, month, days[month - 1])) << month;
        EXPECT_FALSE(is_calendar_date(2026, month, days[month - 1] + 1)) << month;
    }
}

// A century is a leap year only when 400 divides it: 2000 is one, 1900 and 2100 are not.
TEST(Calendar, LeapFebruaries) {
    struct Case {
        int year;
        bool leap;
    } cases[] = {{1900, false}, {2000, true}, {2024, true}, {2026, false}, {2100, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(days_in_month(c.year, 2), c.leap ? 29 : 28) << c.year;
        EXPECT_EQ(is_calendar_date(c.year, 2, 29), c.leap) << c.year;
    }
}

// Each pair is wrong in one part only, so the other part cannot be the cause of the refusal.
TEST(Calendar, NoMonthOrDayOutsideTheCalendar) {
    for (auto [month, day] : {std::pair{0, 1}, {13, 1}, {-1, 1}, {1, 0}, {1, -1}, {1, 32}})
        EXPECT_FALSE(is_calendar_date(2026, month, day)) << month << "-" << day;
}

} // namespace

// Day counts across the epoch, a leap day and a century that is not leap.
TEST(Calendar, DaysSince1970) {
    struct Case {
        int year, month, day;
        long long days;
    };
    // For 2000-03-01, 30 years of 365 days and 7 leap days make 10957; January and a 29-day
    // February add 60, which gives 11017.
    for (const Case &c : std::initializer_list<Case>{{1970, 1, 1, 0},
                                                     {1969, 12, 31, -1},
                                                     {2000, 3, 1, 11017},
                                                     {2024, 2, 29, 19782},
                                                     {2100, 3, 1, 47541},
                                                     {2027, 1, 4, 20822}})
        EXPECT_EQ(days_since_1970(c.year, c.month, c.day), c.days) << c.year << "-" << c.month;
}
