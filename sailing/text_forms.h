// Text forms of numbers, positions and times shown, printed, stored in voyage files
// and sent in AMVER messages, and the number reading rule for typed input.
// Single precision (float) is kept where stored values are single: the half-way
// tenths depend on it.
#pragma once

#include <string>

// Number text: " 12.5", "-3", " .25"; a blank sign position for values at or above 0,
// no point for whole values, no trailing zeros, no zero before the point, at most 7
// significant digits (rounded), never an exponent. Non-finite values give " 0".
std::string number_text(double value);

// The number text without its leading blank (a negative value keeps its "-"):
// the form of a number item in a voyage file, e.g. "12.5", ".5", "0".
std::string bare_number_text(double value);

// Number reading rule: the longest leading part of text (blanks ignored anywhere)
// that forms a decimal number [sign] digits [. digits]; 0 when there is none
// ("" gives 0, "12X" gives 12, " 1 2.5" gives 12.5, "-.5" gives -0.5).
double number_value(const std::string &text);

// The two parts of a tenths text; callers join them, whole part first.
struct TenthsText {
    std::string whole;  // integer part, padded on the left to the width
    std::string tenths; // ".T"
};

// Tenths text of value >= 0 (single): (12.34, 5, ' ') gives "   12" ".3";
// (12.97, 5, ' ') gives "   13" ".0"; a whole part longer than width keeps its first
// width digits.
TenthsText format_tenths(float value, int width, char pad);

// format_tenths joined: (45.0, 3, '0') gives "045.0"; always width + 2 characters.
std::string tenths_text(float value, int width, char pad);
// tenths_text written over text, in its own room: the leg computation rewrites its
// texts in place instead of building new strings.
void assign_tenths_text(std::string &text, float value, int width, char pad);

// Three-digit text of a whole number n >= 0 (already rounded by the caller):
// 7 gives "007"; more than 3 digits keeps the first 3.
std::string format_three_digits(double n);
// format_three_digits written over text.
void assign_three_digits(std::string &text, double n);

// "DD-MM.T" (width 2) or "DDD-MM.T" (width 3) of a magnitude x in decimal degrees,
// degrees blank-padded, minutes in tenths; 29.99999 gives "30-00.0".
std::string format_position(float x, int width);

// Compact AMVER position: degrees zero-padded to width (2 latitude, 3 longitude),
// whole minutes rounded, then the letter; 30.998 with 2 and "N" gives "3100N".
std::string format_compact(float x, int width, const std::string &letter);

// Hour count of a DDHHMM text: DD × 24 + HH + MM / 60 (single); "010000" is 24,
// "312400" is 768. Texts of another length are read by the same positions
// (first 2, characters 3-4, last 2).
float ddhhmm_to_hours(const std::string &text);

// The hour count wrapped once into the month: below 24 adds month_hours, above
// month_hours + 24 subtracts it; exactly month_hours + 24 stays.
float wrap_month_hours(float hours, float month_hours);

// DDHHMM text of an hour count, wrapped once into the month first; minutes are
// rounded and may carry the hour to "24" ("012400") without changing the day.
std::string hours_to_ddhhmm(float hours, float month_hours);
// hours_to_ddhhmm written over text.
void assign_hours_to_ddhhmm(std::string &text, float hours, float month_hours);

// True when text is a date-time group of a month: six digits, day 01 to 31, hours
// and minutes up to "2400", minutes below 60.
bool is_date_time_group(const std::string &text);

// Three-digit whole course of a true course in degrees: rounded, and 360 sent as
// "000" (359.6 gives "000", 359.4 "359").
std::string course_three_digits(float course);

// "DD HH:MM" of a DDHHMM text: "231845" gives "23 18:45".
std::string day_clock(const std::string &text);

// The text with every double quote replaced by an apostrophe (same length).
std::string clean_quotes(const std::string &text);
// A name as one field of an AMVER line: every "/", the field separator, becomes
// "-" (same length), so that "ROTTERDAM/EUROPOORT" keeps the line's fields apart.
std::string amver_field(const std::string &text);

// The pattern "##.##": value rounded to hundredths (halves up), right-aligned in 5
// positions; wider values take the room they need.
std::string format_two_decimals(float value);

// Rounding idioms (halves up, single): INT(x × 10 + 0.5) / 10 and
// INT(x × 100 + 0.5) / 100.
float round_tenths(float x);
float round_hundredths(float x);
