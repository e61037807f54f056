#include "sailing/text_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

// A magnitude rounded to seven significant digits: the count digits without
// trailing zeros as a whole number, and the power of ten of the first. Zero is one
// digit 0 at power 0.
struct SevenDigits {
    std::uint32_t digits = 0;
    int count = 1;
    int exponent = 0;
};

// The ndigits digits of n (1 to 10^7 - 1), trailing zeros dropped, the first at
// power exponent.
SevenDigits digits_of(std::uint32_t n, int ndigits, int exponent) {
    while (n % 10 == 0) {
        n /= 10;
        --ndigits;
    }
    return {n, ndigits, exponent};
}

// Seven significant digits of |value|, rounded to nearest with exact halves to the
// even digit; zero and non-finite values give "0".
SevenDigits seven_digits_of(double value) {
    if (!std::isfinite(value) || value == 0) return SevenDigits{};
    const double a = std::fabs(value);
    if (a < 1e7 && a == std::floor(a)) { // a whole number of at most seven digits
        auto n = static_cast<std::uint32_t>(a);
        int count = 1;
        for (std::uint32_t rest = n; rest >= 10; rest /= 10) ++count;
        return digits_of(n, count, count - 1);
    }
    // "d.dddddde-XX": the seven digits, then the power of ten.
    char text[32];
    const char *end =
        std::to_chars(text, text + sizeof text, a, std::chars_format::scientific, 6).ptr;
    std::uint32_t n = 0;
    for (int i : {0, 2, 3, 4, 5, 6, 7}) n = n * 10 + static_cast<std::uint32_t>(text[i] - '0');
    const char *power = text + 9 + (text[9] == '+');
    int exponent = 0;
    std::from_chars(power, end, exponent);
    return digits_of(n, 7, exponent);
}

// Length of the digits part of a number text (all of it after the sign position).
std::size_t digits_part_length(const SevenDigits &d) {
    if (d.exponent < 0) return static_cast<std::size_t>(d.count - d.exponent);
    int whole = d.exponent + 1;
    return static_cast<std::size_t>(d.count > whole ? d.count + 1 : whole);
}

// The digits part of a number text: the seven digits laid out around the point,
// with the zeros their power of ten needs.
std::string digits_part(const SevenDigits &d) {
    char digits[8];
    const char *end = std::to_chars(digits, digits + sizeof digits, d.digits).ptr;
    const std::string_view significant(digits, static_cast<std::size_t>(end - digits));
    const int whole = d.exponent + 1; // places before the point
    std::string text;
    text.reserve(digits_part_length(d));
    if (whole <= 0) {
        text.append(1, '.').append(static_cast<std::size_t>(-whole), '0').append(significant);
    } else if (d.count <= whole) {
        text.append(significant).append(static_cast<std::size_t>(whole - d.count), '0');
    } else {
        text.append(significant.substr(0, static_cast<std::size_t>(whole)))
            .append(1, '.')
            .append(significant.substr(static_cast<std::size_t>(whole)));
    }
    return text;
}

// Below 2^23 a float converts to int and back exactly.
constexpr float int_exact = 8388608.0f;

// floor(x) as an int, for |x| below int_exact.
int floor_int(float x) {
    int i = static_cast<int>(x);
    return static_cast<float>(i) > x ? i - 1 : i;
}

// The digits part of value's number text (the text without its sign position),
// its first max_len characters, padded on the left with pad to width.
std::string padded(double value, std::size_t max_len, int width, char pad) {
    std::string digits = digits_part(seven_digits_of(value));
    digits.resize(std::min(digits.size(), max_len));
    const auto room = static_cast<std::size_t>(std::max(width, 0));
    if (digits.size() < room) digits.insert(0, room - digits.size(), pad);
    return digits;
}

// The sign position of a number text.
char sign_of(double value) {
    return std::isfinite(value) && value < 0 ? '-' : ' ';
}

// The parts of a tenths text of a value, |value| below int_exact.
struct Tenths {
    int whole;  // the whole part, carried when the tenths round up to 1.0
    char digit; // the tenths digit
};

Tenths split_tenths(float value) {
    int whole = floor_int(value);
    float fraction = value - static_cast<float>(whole);
    int tenths = static_cast<int>(fraction * 10.0f + 0.5f); // 0 to 10 (floor of a positive value)
    // The whole part carries exactly when the tenths round up to 1.0. Rounding
    // (10 × value + 0.5) / 10 instead can disagree in single precision (5.95 would show
    // "6.9"), so the carry is taken from the tenths themselves.
    if (tenths == 10) return {whole + 1, '0'};
    return {whole, static_cast<char>('0' + tenths)};
}

// Huge values have no fraction and non-finite ones show as "0" ".0": their whole
// part is floor(value).
bool has_tenths(float value) {
    return std::fabs(value) < int_exact;
}

// The DDHHMM text of its day, hour and minute fields: each the digits part of its
// value cut to two characters, zero-padded.
std::string ddhhmm_fields(double day, double hour, double minute) {
    return padded(day, 2, 2, '0') + padded(hour, 2, 2, '0') + padded(minute, 2, 2, '0');
}

// The first n characters, n characters from a position (none past the end) and
// the last n characters of a DDHHMM text.
std::string_view left_chars(std::string_view text, std::size_t n) {
    return text.substr(0, n);
}
std::string_view mid_chars(std::string_view text, std::size_t from, std::size_t n) {
    return from < text.size() ? text.substr(from, n) : std::string_view();
}
std::string_view right_chars(std::string_view text, std::size_t n) {
    return text.size() > n ? text.substr(text.size() - n) : text;
}

// The characters the number reading rule takes from text, blanks left out.
std::string number_characters(std::string_view text) {
    std::string number;
    bool point = false;
    for (char c : text) {
        if (c == ' ') continue;
        if ((c == '-' || c == '+') && number.empty()) {
            number += c;
        } else if (c >= '0' && c <= '9') {
            number += c;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    return number;
}

// The number reading rule, on the characters number_characters takes. A number
// beyond double range is infinite when a digit before the point is not 0 (as the C
// library reads it), else 0.
double read_number(std::string_view text) {
    const std::string number = number_characters(text);
    const char *first = number.data() + (number.starts_with('+') ? 1 : 0);
    const char *last = number.data() + number.size();
    double value = 0;
    if (std::from_chars(first, last, value, std::chars_format::fixed).ec ==
        std::errc::result_out_of_range) {
        const char *lead = std::find_if(first, last, [](char c) { return c != '-' && c != '0'; });
        value = lead != last && *lead != '.' ? HUGE_VAL : 0.0;
        if (*first == '-') value = -value;
    }
    return value;
}

} // namespace

std::string number_text(double value) {
    return sign_of(value) + digits_part(seven_digits_of(value));
}

std::string bare_number_text(double value) {
    std::string digits = digits_part(seven_digits_of(value));
    return sign_of(value) == '-' ? '-' + digits : digits;
}

double number_value(const std::string &text) {
    return read_number(text);
}

TenthsText format_tenths(float value, int width, char pad) {
    auto cut = static_cast<std::size_t>(width);
    if (!has_tenths(value)) return {padded(std::floor(value), cut, width, pad), ".0"};
    Tenths t = split_tenths(value);
    return {padded(t.whole, cut, width, pad), std::string{'.', t.digit}};
}

std::string tenths_text(float value, int width, char pad) {
    TenthsText text = format_tenths(value, width, pad);
    return text.whole + text.tenths;
}

std::string format_three_digits(double n) {
    return padded(n, 3, 3, '0');
}

std::string format_position(float x, int width) {
    float deg = std::floor(x);
    float mt = std::floor((x - deg) * 600.0f + 0.5f); // tenths of minutes, 0 to 600
    if (mt > 599) {
        mt = 0;
        deg = deg + 1;
    }
    std::string text = padded(deg, 3, width, ' ');
    int tenths = mt >= 1 ? static_cast<int>(mt) : 0; // NaN shows as 0
    char minutes[] = {'-', static_cast<char>('0' + tenths / 100),
                      static_cast<char>('0' + tenths / 10 % 10), '.',
                      static_cast<char>('0' + tenths % 10)};
    text.append(minutes, sizeof minutes);
    return text;
}

std::string format_compact(float x, int width, const std::string &letter) {
    float degrees = std::floor(x);
    float minutes = std::floor((x - degrees) * 60.0f + 0.5f);
    if (minutes >= 60) {
        minutes = 0;
        degrees = degrees + 1;
    }
    return padded(degrees, static_cast<std::size_t>(width), width, '0') +
           padded(minutes, 2, 2, '0') + letter;
}

float ddhhmm_to_hours(const std::string &text) {
    double hours = read_number(left_chars(text, 2)) * 24 + read_number(mid_chars(text, 2, 2)) +
                   read_number(right_chars(text, 2)) / 60;
    return static_cast<float>(hours);
}

float wrap_month_hours(float hours, float month_hours) {
    if (hours < 24) return hours + month_hours;
    if (hours > month_hours + 24) return hours - month_hours;
    return hours;
}

std::string hours_to_ddhhmm(float hours, float month_hours) {
    float h = wrap_month_hours(hours, month_hours);
    if (std::fabs(h) < int_exact) {
        int day = floor_int(h / 24.0f);
        int hour = floor_int(h - 24.0f * static_cast<float>(day));
        int minute = floor_int((h - static_cast<float>(floor_int(h))) * 60.0f + 0.5f);
        if (minute > 59) {
            minute = 0;
            hour = hour + 1;
        }
        return ddhhmm_fields(day, hour, minute);
    }
    // Huge and non-finite counts, the same steps on floats.
    float day = std::floor(h / 24.0f);
    float hour = std::floor(h - 24.0f * day);
    float minute = std::floor((h - std::floor(h)) * 60.0f + 0.5f);
    if (minute > 59) {
        minute = 0;
        hour = hour + 1;
    }
    return ddhhmm_fields(day, hour, minute);
}

std::string day_clock(const std::string &text) {
    std::string result(left_chars(text, 2));
    result += ' ';
    result += mid_chars(text, 2, 2);
    result += ':';
    result += right_chars(text, 2);
    return result;
}

std::string clean_quotes(const std::string &text) {
    std::string result = text;
    for (char &c : result)
        if (c == '"') c = '\'';
    return result;
}

std::string amver_field(const std::string &text) {
    std::string result = text;
    for (char &c : result)
        if (c == '/') c = '-';
    return result;
}

std::string format_two_decimals(float value) {
    double cents = std::floor(static_cast<double>(value) * 100.0 + 0.5);
    if (!std::isfinite(cents)) cents = 0;
    char digits[400];
    char *end =
        std::to_chars(digits, digits + sizeof digits, cents / 100.0, std::chars_format::fixed, 2)
            .ptr;
    std::string text(digits, end);
    if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
    return text;
}

float round_tenths(float x) {
    return std::floor(x * 10.0f + 0.5f) / 10.0f;
}

float round_hundredths(float x) {
    return std::floor(x * 100.0f + 0.5f) / 100.0f;
}
