// The calendar (Gregorian, std::chrono) of the voyage month, the clock screen, the
// route times and the slow-down timer.
#pragma once

// 28 to 31; month 1-12.
int days_in_month(int year, int month);

// True when day, month and year name a day of the calendar.
bool is_calendar_date(int year, int month, int day);

// Days from 1970-01-01 to a day of the calendar (negative before it).
long long days_since_1970(int year, int month, int day);
