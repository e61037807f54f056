// Calendar times of a voyage: its DDHHMM texts, which carry neither month nor year,
// as ISO 8601 UTC texts (xsd:dateTime) of route files, and back.
#pragma once

#include "platform/platform.h"

#include <optional>
#include <string>
#include <vector>

struct CalendarMonth {
    int year = 2000;
    int month = 1; // 1-12
};

// The calendar month of a voyage month (a number 1-12; anything else: the clock's
// month) as the clock sees it: the year that puts it within the six months before
// the clock's month or the five after it (December seen in January is last year's).
CalendarMonth voyage_calendar_month(const std::string &dep_month, const platform::DateTime &clock);

// "2026-12-22T12:00:00Z" of each DDHHMM text, in waypoint order; nullopt where the
// text is not 6 digits. The first time lies in month; a time earlier in the month
// than the one before it lies in the next month (the voyage crossed a month end).
// Day 31 of a 30-day month and "2400" are carried into the next day.
std::vector<std::optional<std::string>> iso_times(const std::vector<std::string> &ddhhmm,
                                                  CalendarMonth month);

// An xsd:dateTime text ("2020-02-18T00:00:00Z", "...T01:30:00.5+02:00", no zone =
// UTC) as UTC, seconds dropped; nullopt when it has another form or no such date.
std::optional<platform::DateTime> parse_iso_time(const std::string &text);

// The DDHHMM text of a calendar time ("221200").
std::string ddhhmm_of(const platform::DateTime &when);
