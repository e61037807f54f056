/*
 * Pins the texts in which numbers, tenths, positions, courses and DDHHMM times are written and
 * read. Tables of worked values come first, weighted towards rounding, carries, cuts to width and
 * odd input. The reference namespace then builds the same texts by way of snprintf, and a random
 * sweep compares the two character by character. A last test holds the assign forms, which
 * overwrite a string, to the forms that return one. The references repeat the single-precision
 * steps on purpose, so a change of float arithmetic on either side can show up as a differing last
 * digit.
 */
#include "sailing/text_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

// The first character is the sign's place: a space for zero and above, a minus below, and negative
// zero counts as zero. Seven significant digits are kept, so 12345678 becomes 12345680 and
// 9.9999999 becomes 10. That limit also hides the noise of a widened single: 0.1f still gives .1.
TEST(NumberText, Forms) {
    struct Case {
        double value;
        const char *text;
    } cases[] = {
        {12.5, " 12.5"},
        {-3, "-3"},
        {.25, " .25"},
        {12, " 12"},
        {0, " 0"},
        {-.25, "-.25"},
        {.5f, " .5"},
        {3.25f, " 3.25"},
        {0.1f, " .1"},
        {12.3f, " 12.3"},
        {1234567, " 1234567"},
        {123456.7f, " 123456.7"},
        {1.2345678, " 1.234568"},
        {12345678, " 12345680"},
        {0.00012345, " .00012345"},
        {9.9999999, " 10"},
        {-0.0, " 0"},
    };
    for (const Case &c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
}

TEST(NumberText, NonFiniteGivesZero) {
    EXPECT_EQ(number_text(std::numeric_limits<double>::quiet_NaN()), " 0");
    EXPECT_EQ(number_text(std::numeric_limits<double>::infinity()), " 0");
}

// Only the space in the sign's place is dropped; a minus stays.
TEST(NumberText, BareFormKeepsSign) {
    EXPECT_EQ(bare_number_text(12.5), "12.5");
    EXPECT_EQ(bare_number_text(.5), ".5");
    EXPECT_EQ(bare_number_text(0), "0");
    EXPECT_EQ(bare_number_text(-9), "-9");
}

// Spaces are skipped even between digits, so "1 2.5" reads as 12.5. Reading ends at the first
// character that cannot continue the number: the second point in "1.2.3", the minus in "12-3", the
// E in "1E3", as there is no exponent form. Text with no leading number reads as 0.
TEST(NumberValue, ReadingRule) {
    struct Case {
        const char *text;
        double value;
    } cases[] = {
        {"", 0},       {"12X", 12}, {"12.5", 12.5}, {" 12.5 ", 12.5}, {"1 2.5", 12.5},
        {"-.5", -0.5}, {"+3", 3},   {".25", .25},   {"5.", 5},        {"X12", 0},
        {"-", 0},      {".", 0},    {"--5", 0},     {"1.2.3", 1.2},   {"12-3", 12},
        {"007", 7},    {"1E3", 1},  {"/", 0},
    };
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(number_value(c.text), c.value) << c.text;
}

// The width applies to the whole part alone. A shorter one is padded on the left, a longer one
// keeps its leading digits: 123456.7 at width 5 gives "12345".
TEST(FormatTenths, WorkedValuesAndEdges) {
    struct Case {
        float value;
        int width;
        char pad;
        const char *whole, *tenths;
    } cases[] = {
        {12.34f, 5, ' ', "   12", ".3"},
        {12.97f, 5, ' ', "   13", ".0"}, // fraction rounds up: carry
        {45.0f, 3, '0', "045", ".0"},
        {0, 6, ' ', "     0", ".0"},
        {9.96f, 2, ' ', "10", ".0"},
        {123456.7f, 5, ' ', "12345", ".7"}, // cut to the width
        {12.25f, 5, ' ', "   12", ".3"},    // exact half rounds up
        {12.05f, 5, ' ', "   12", ".1"},    // single 12.05 lies above the half
        {0.15f, 3, '0', "000", ".2"},       // single 0.15 lies above the half
        {0.95f, 2, ' ', " 1", ".0"},
        {359.96f, 3, '0', "360", ".0"},
        {7.5f, 2, ' ', " 7", ".5"},
        {0.35f, 3, '0', "000", ".4"}, // single 0.35 lies below the half; single arithmetic rounds
                                      // up
        {5.95f, 2, ' ', " 5", ".9"},  // whole part agrees with the tenths, never "6.9"
        {12.95f, 2, ' ', "12", ".9"},
    };
    for (const Case &c : cases) {
        TenthsText t = format_tenths(c.value, c.width, c.pad);
        EXPECT_EQ(t.whole, c.whole) << c.value;
        EXPECT_EQ(t.tenths, c.tenths) << c.value;
        EXPECT_EQ(tenths_text(c.value, c.width, c.pad), std::string(c.whole) + c.tenths);
    }
}

// A number of more than three digits keeps its first three, so 1234 gives "123".
TEST(FormatThreeDigits, Forms) {
    struct Case {
        double n;
        const char *text;
    } cases[] = {{0, "000"}, {7, "007"}, {45, "045"}, {125, "125"}, {360, "360"}, {1234, "123"}};
    for (const Case &c : cases) EXPECT_EQ(format_three_digits(c.n), c.text) << c.n;
}

TEST(CourseThreeDigits, RoundedWithinNoughtTo359) {
    struct Case {
        float course;
        const char *text;
    } cases[] = {{0, "000"}, {0.4f, "000"}, {44.5f, "045"}, {359.4f, "359"}, {359.6f, "000"}};
    for (const Case &c : cases) EXPECT_EQ(course_three_digits(c.course), c.text) << c.course;
}

// Hour 24 is accepted only with minutes 00, so "312400" passes and "012401" does not. Days 00 and
// 36 and minute 60 are refused, as are short texts and letters.
TEST(DateTimeGroup, SixDigitsOfADayOfAMonth) {
    for (const char *good : {"312400", "010000", "152359"}) EXPECT_TRUE(is_date_time_group(good));
    for (const char *bad : {"000100", "3212", "311260", "31120A", "361200", "012401", ""})
        EXPECT_FALSE(is_date_time_group(bad)) << bad;
}

// Minutes are rounded to a tenth with halves up: 0.0625 degrees is 3.75 minutes and gives 03.8.
// When the minutes reach 60 they carry into the degrees, so "60.0" never stands in the minutes:
// 59.99999 gives 60-00.0.
TEST(FormatPosition, WorkedValuesAndEdges) {
    struct Case {
        float x;
        int width;
        const char *text;
    } cases[] = {
        {30.205f, 2, "30-12.3"},   {5.0f, 2, " 5-00.0"},    {145.5f, 3, "145-30.0"},
        {7.0916f, 3, "  7-05.5"},  {0, 2, " 0-00.0"},       {59.99999f, 2, "60-00.0"},
        {29.99999f, 2, "30-00.0"}, {12.001f, 2, "12-00.1"}, {12.2f, 2, "12-12.0"},
        {0.0625f, 2, " 0-03.8"},   {12.1f, 2, "12-06.0"},   {179.999999f, 3, "180-00.0"},
        {90, 2, "90-00.0"},        {0.5f, 3, "  0-30.0"},   {12.0083333f, 2, "12-00.5"},
    };
    for (const Case &c : cases) EXPECT_EQ(format_position(c.x, c.width), c.text) << c.x;
}

// Whole minutes here, zero-padded and followed by the letter. 10.125 degrees is 7.5 minutes and
// rounds up to 08; 30.998 is 59.88 minutes, rounds to 60 and carries to 3100.
TEST(FormatCompact, Forms) {
    struct Case {
        float x;
        int width;
        const char *letter, *text;
    } cases[] = {
        {30.2f, 2, "N", "3012N"},      {5.0f, 2, "S", "0500S"},     {145.5f, 3, "W", "14530W"},
        {30.998f, 2, "N", "3100N"},    {0, 3, "E", "00000E"},       {7.0916f, 3, "E", "00705E"},
        {179.9999f, 3, "W", "18000W"}, {12.5083f, 2, "N", "1230N"}, {10.125f, 2, "S", "1008S"},
    };
    for (const Case &c : cases) EXPECT_EQ(format_compact(c.x, c.width, c.letter), c.text) << c.x;
}

// Hours are day × 24 + hour + minute / 60, with the day taken as written, so the first of the
// month starts at 24 and not at 0. For 231845 that is 552 + 18 + 0.75 = 570.75. An empty text
// gives 0.
TEST(DdhhmmToHours, Values) {
    struct Case {
        const char *text;
        float hours;
    } cases[] = {
        {"231845", 570.75f}, {"010000", 24}, {"312400", 768},   {"312359", 767.98333f},
        {"000000", 0},       {"", 0},        {"011230", 36.5f},
    };
    for (const Case &c : cases) EXPECT_FLOAT_EQ(ddhhmm_to_hours(c.text), c.hours) << c.text;
}

// The second figure is the month's length in hours, 720 for 30 days. Times from 24 to month + 24
// stand as they are; outside that a single month is added or taken off. 20.5 becomes 740.5, day 30
// at 20:30; 1600 becomes 880, which is still past the month and prints as day 36.
TEST(HoursToDdhhmm, WrapsOnceAndCarries) {
    struct Case {
        float hours, month_hours;
        const char *text;
    } cases[] = {
        {570.75f, 720, "231845"}, {20.5f, 720, "302030"}, // below day 1: into the month's end
        {745, 720, "010100"},                             // past the month: back to its start
        {744, 720, "310000"},                             // exactly month + 24 stays
        {47.999f, 720, "012400"}, // minutes carry the hour to 24, day unchanged
        {24, 744, "010000"},      {767.98333f, 744, "312359"},
        {1600, 720, "361600"}, // more than one month ahead: one wrap only
        {-10, 720, "291400"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hours_to_ddhhmm(c.hours, c.month_hours), c.text) << c.hours;
}

// A month of 744 hours holds all 31 days, so no time here wraps. Steps of seven minutes still meet
// each minute value from 00 to 59, because 7 and 60 share no factor.
TEST(HoursToDdhhmm, RoundTripOfEveryMinuteOfAMonth) {
    for (int day = 1; day <= 31; ++day)
        for (int minute = 0; minute < 24 * 60; minute += 7) {
            char text[8];
            std::snprintf(text, sizeof text, "%02d%02d%02d", day, minute / 60, minute % 60);
            EXPECT_EQ(hours_to_ddhhmm(ddhhmm_to_hours(text), 744), text);
        }
}

// Both bounds belong to the range: 24 and 744 are left alone, and only values beyond them move by
// a month.
TEST(WrapMonthHours, Bounds) {
    EXPECT_FLOAT_EQ(wrap_month_hours(23.9f, 720), 743.9f);
    EXPECT_FLOAT_EQ(wrap_month_hours(24, 720), 24);
    EXPECT_FLOAT_EQ(wrap_month_hours(744, 720), 744);
    EXPECT_FLOAT_EQ(wrap_month_hours(744.5f, 720), 24.5f);
}

// The text is only cut and joined, not checked: hour 24 passes through, and an empty text leaves
// the bare separators.
TEST(DayClock, Forms) {
    EXPECT_EQ(day_clock("231845"), "23 18:45");
    EXPECT_EQ(day_clock("010000"), "01 00:00");
    EXPECT_EQ(day_clock("012400"), "01 24:00");
    EXPECT_EQ(day_clock(""), " :");
}

TEST(CleanQuotes, ReplacesEveryQuote) {
    EXPECT_EQ(clean_quotes("CAPE \"A\" LT"), "CAPE 'A' LT");
    EXPECT_EQ(clean_quotes("\"\""), "''");
    EXPECT_EQ(clean_quotes("PLAIN"), "PLAIN");
    EXPECT_EQ(clean_quotes(""), "");
}

// Values under 10 get a leading space, which a carry fills: 9.9951 gives 10.00. Single 9.995 lies
// just below the half and stays 9.99, whereas 0.125 is an exact half and goes up to 0.13. Larger
// values widen the text.
TEST(FormatTwoDecimals, Pattern) {
    struct Case {
        float value;
        const char *text;
    } cases[] = {{12.5f, "12.50"},  {3.14159f, " 3.14"}, {0, " 0.00"},        {9.9951f, "10.00"},
                 {9.995f, " 9.99"}, {0.125f, " 0.13"},   {123.456f, "123.46"}};
    for (const Case &c : cases) EXPECT_EQ(format_two_decimals(c.value), c.text) << c.value;
}

TEST(Rounding, HalvesUp) {
    EXPECT_FLOAT_EQ(round_tenths(12.25f), 12.3f);
    EXPECT_FLOAT_EQ(round_tenths(12.24f), 12.2f);
    EXPECT_FLOAT_EQ(round_hundredths(12.125f), 12.13f);
    EXPECT_FLOAT_EQ(round_hundredths(0.004f), 0);
}

} // namespace

// The texts against the C library's formatting of the same figures, over random
// values of every magnitude the program meets: number texts by "%.7g" (seven
// significant digits, no trailing zeros) without the zero before the point, tenths
// texts, three digits and positions by padded "%d" fields, DDHHMM texts by "%02d"
// fields cut to their first two digits.
namespace reference {

// The values pass through C varargs, so each format must match the types its caller hands over;
// anything past 63 characters would be cut.
std::string printed(const char *format, auto... values) {
    char text[64];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The digits of |n| cut to max_len, padded on the left with pad to width.
std::string padded(long long n, std::size_t max_len, int width, char pad) {
    std::string digits = printed("%lld", n < 0 ? -n : n).substr(0, max_len);
    // The larger of width and length is taken first because the subtraction is unsigned: digits
    // longer than width then get no padding instead of a huge count.
    return std::string(std::max<std::size_t>(width, digits.size()) - digits.size(), pad) + digits;
}

// Of a value whose seven significant digits print without an exponent.
std::string number_text(double value) {
    std::string text = printed("%.7g", std::fabs(value));
    // A lone "0" has no point after it and keeps its digit.
    if (text.starts_with("0.")) text.erase(0, 1);
    return (value < 0 ? "-" : " ") + text;
}

std::string tenths_text(float value, int width, char pad) {
    float whole = std::floor(value);
    // Kept in single precision throughout: 0.35f lies just below the half, but the product rounds
    // to 3.5 and gives 4 tenths. Double arithmetic would give 3.
    int tenths = static_cast<int>((value - whole) * 10.0f + 0.5f);
    // 9.96 gives 10 tenths here, which become .0 with the whole part raised to 10.
    if (tenths == 10) whole += 1, tenths = 0;
    return padded(static_cast<long long>(whole), width, width, pad) + "." + std::to_string(tenths);
}

std::string ddhhmm(float hours, float month_hours) {
    // The wrap is the tested code's own function, so this comparison covers the digits that follow
    // it; the bounds of the wrap are pinned by the WrapMonthHours test.
    float h = wrap_month_hours(hours, month_hours);
    // Floor keeps the hour from going negative when one wrap is not enough: -700 in a month of 672
    // leaves -28, day -2 and hour 20. The padded field drops the sign, giving 022000.
    auto day = static_cast<long long>(std::floor(h / 24.0f));
    auto hour = static_cast<long long>(std::floor(h - 24.0f * static_cast<float>(day)));
    auto minute = static_cast<long long>(std::floor((h - std::floor(h)) * 60.0f + 0.5f));
    // The carry stops at the hour, so 23:59.94 becomes 24:00 of the same day.
    if (minute > 59) minute = 0, hour += 1;
    return padded(day, 2, 2, '0') + padded(hour, 2, 2, '0') + padded(minute, 2, 2, '0');
}

std::string position(float x, int width) {
    float deg = std::floor(x);
    // Counts tenths of a minute, 600 to the degree, so one rounding settles minutes and tenths
    // together: 30.205 gives 123, written 12.3.
    float mt = std::floor((x - deg) * 600.0f + 0.5f);
    if (mt > 599) mt = 0, deg += 1;
    const int tenths = static_cast<int>(mt);
    // The cut is at three digits whatever the width, so 145 degrees at width 2 is still written in
    // full.
    return padded(static_cast<long long>(deg), 3, width, ' ') +
           printed("-%02d.%d", tenths / 10, tenths % 10);
}

} // namespace reference

TEST(TextForms, MatchTheCLibraryOverRandomValues) {
    std::mt19937 random(20260601);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    for (int i = 0; i < 20000; ++i) {
        // Magnitudes from 10^-4 to just below 10^6, whole, single and double.
        const double magnitude = std::pow(10.0, uniform(-4, 6));
        for (double value : {magnitude, -magnitude, std::floor(magnitude),
                             static_cast<double>(static_cast<float>(magnitude))}) {
            ASSERT_EQ(number_text(value), reference::number_text(value)) << value;
            // The comparison serves as the start index: 1 skips the leading space of zero and
            // above, 0 keeps the minus.
            ASSERT_EQ(bare_number_text(value), reference::number_text(value).substr(value >= 0))
                << value;
        }
        const auto single = static_cast<float>(uniform(0, 20000));
        for (int width : {2, 3, 5, 6})
            for (char pad : {' ', '0'})
                ASSERT_EQ(tenths_text(single, width, pad),
                          reference::tenths_text(single, width, pad))
                    << single << " " << width;
        const double whole = std::floor(uniform(0, 20000));
        ASSERT_EQ(format_three_digits(whole),
                  reference::padded(static_cast<long long>(whole), 3, 3, '0'));
        // Reaches below day 1 and more than one month ahead, so both directions of the wrap and
        // its single step are exercised.
        const auto hours = static_cast<float>(uniform(-700, 2500));
        for (float month_hours : {672.0f, 720.0f, 744.0f})
            ASSERT_EQ(hours_to_ddhhmm(hours, month_hours), reference::ddhhmm(hours, month_hours))
                << hours;
        const auto degrees = static_cast<float>(uniform(0, 180));
        for (int width : {2, 3})
            ASSERT_EQ(format_position(degrees, width), reference::position(degrees, width))
                << degrees;
    }
}

// The in-place forms write the same texts over whatever the strings held before,
// longer or shorter, whole or cut, padded or not.
TEST(TextForms, InPlaceFormsMatchTheReturnedTexts) {
    std::mt19937 random(20260602);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    std::string text = "A LONGER TEXT THAN ANY FORM";
    for (int i = 0; i < 5000; ++i) {
        const auto value = static_cast<float>(uniform(-20000, 2e7));
        for (int width : {0, 2, 3, 5, 6, 9}) {
            assign_tenths_text(text, value, width, i % 2 == 0 ? ' ' : '0');
            ASSERT_EQ(text, tenths_text(value, width, i % 2 == 0 ? ' ' : '0')) << value;
        }
        assign_hours_to_ddhhmm(text, value / 100, 720);
        ASSERT_EQ(text, hours_to_ddhhmm(value / 100, 720)) << value;
        assign_three_digits(text, std::floor(std::fabs(value)));
        ASSERT_EQ(text, format_three_digits(std::floor(std::fabs(value)))) << value;
        // Leaves 0 to 19 characters of filler, so the next round writes over strings of changing
        // length and a leftover tail would show.
        text.assign(static_cast<std::size_t>(i % 20), 'x');
    }
    // Infinity, NaN and values beyond a 32-bit integer: no particular text is required, only that
    // both forms agree on it.
    for (float odd : {std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN(), 3e9f, -3e9f}) {
        assign_tenths_text(text, odd, 5, ' ');
        EXPECT_EQ(text, tenths_text(odd, 5, ' '));
        assign_hours_to_ddhhmm(text, odd, 720);
        EXPECT_EQ(text, hours_to_ddhhmm(odd, 720));
    }
}
