// Calendar times of the voyage's DDHHMM texts in route files.
#include "route/route_times.h"

#include <gtest/gtest.h>

namespace {

TEST(RouteTimes, VoyageMonthTakesTheYearNearestTheClock) {
    struct Case {
        std::string dep_month;
        platform::DateTime clock;
        int year, month;
    } cases[] = {
        {"12", {2026, 12, 24}, 2026, 12}, {"1", {2026, 12, 24}, 2027, 1},
        {"12", {2027, 1, 5}, 2026, 12},   {"6", {2027, 1, 5}, 2027, 6},
        {"7", {2027, 1, 5}, 2026, 7},     {"", {2026, 3, 1}, 2026, 3},
        {"13", {2026, 3, 1}, 2026, 3},
    };
    for (const Case &c : cases) {
        CalendarMonth month = voyage_calendar_month(c.dep_month, c.clock);
        EXPECT_EQ(month.year, c.year) << c.dep_month;
        EXPECT_EQ(month.month, c.month) << c.dep_month;
    }
}

TEST(RouteTimes, TimesCrossTheMonthEndAndCarryDayAndHour) {
    auto times = iso_times({"281200", "302400", "310600", "020000", "", "031230"}, {2026, 4});
    ASSERT_EQ(times.size(), 6u);
    EXPECT_EQ(times[0], "2026-04-28T12:00:00Z");
    EXPECT_EQ(times[1], "2026-05-01T00:00:00Z"); // 2400 of the 30th
    EXPECT_EQ(times[2], "2026-05-01T06:00:00Z"); // day 31 of a 30-day month
    EXPECT_EQ(times[3], "2026-05-02T00:00:00Z"); // earlier in the month: next month
    EXPECT_EQ(times[4], std::nullopt);
    EXPECT_EQ(times[5], "2026-05-03T12:30:00Z");
    EXPECT_EQ(iso_times({"311800", "010600"}, {2026, 12})[1], "2027-01-01T06:00:00Z");
}

TEST(RouteTimes, IsoTimesAreReadInUtc) {
    struct Case {
        std::string text;
        std::optional<platform::DateTime> when;
    } cases[] = {
        {"2020-02-18T00:00:00Z", platform::DateTime{2020, 2, 18, 0, 0, 0}},
        {"2020-02-18T00:00:00z", platform::DateTime{2020, 2, 18, 0, 0, 0}},
        {"2020-02-18T10:15:59.75", platform::DateTime{2020, 2, 18, 10, 15, 0}},
        {"2020-03-01T01:30:00+02:00", platform::DateTime{2020, 2, 29, 23, 30, 0}},
        {"2026-12-31T23:00:00-05:00", platform::DateTime{2027, 1, 1, 4, 0, 0}},
        {"2020-02-30T00:00:00Z", std::nullopt},
        {"2020-02-18 00:00:00Z", std::nullopt},
        {"2020-02-18T00:00Z", std::nullopt},
        {"2020-02-18T00:00:00+2", std::nullopt},
        {"2020-02-18T25:00:00Z", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) EXPECT_EQ(parse_iso_time(c.text), c.when) << c.text;
}

} // namespace
