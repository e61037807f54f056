#include "sailing/text_forms.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

// The magnitude a (>= 0) as a whole number below 10^7, the common case of every
// text, or -1 when it is larger, has a fraction or is not finite.
long whole_below_ten_million(double a) {
    if (!(a < 1e7)) return -1;
    const auto n = static_cast<long>(a);
    return static_cast<double>(n) == a ? n : -1;
}

// The number of decimal digits of n.
std::size_t digit_count(std::uint32_t n) {
    std::size_t count = 1;
    for (std::uint32_t power = 10; count < 10 && n >= power; power *= 10) ++count;
    return count;
}

// "00" to "99": the digits of a whole number are written two at a time.
constexpr auto digit_pairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

constexpr std::array<std::uint32_t, 10> powers_of_ten = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Writes the decimal digits of n backwards, ending at end; returns their start.
char *put_digits_before(char *end, std::uint32_t n) {
    for (; n >= 100; n /= 100) {
        end -= 2;
        std::copy_n(&digit_pairs[2 * (n % 100)], 2, end);
    }
    if (n < 10) {
        *--end = static_cast<char>('0' + n);
        return end;
    }
    end -= 2;
    std::copy_n(&digit_pairs[2 * n], 2, end);
    return end;
}

// Writes the first max_len decimal digits of n, padded on the left with pad to
// width; returns the end. The digits are written backwards where they belong, which
// keeps the short texts of every leg free of copies.
char *put_padded_whole(char *out, std::uint32_t n, std::size_t max_len, std::size_t width,
                       char pad) {
    const std::size_t fits = std::min(width, max_len);
    if (fits >= 1 && fits < powers_of_ten.size() && n < powers_of_ten[fits]) {
        char *const end = out + width; // the common case: no more digits than the width
        std::fill(out, put_digits_before(end, n), pad);
        return end;
    }
    if (max_len == 0) return std::fill_n(out, width, pad);
    std::size_t count = digit_count(n);
    for (; count > max_len; --count) n /= 10;
    char *const end = out + std::max(width, count);
    std::fill(out, put_digits_before(end, n), pad);
    return end;
}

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
    if (const long whole = whole_below_ten_million(a); whole >= 0) {
        const auto n = static_cast<std::uint32_t>(whole);
        const int count = static_cast<int>(digit_count(n));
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

// Room for the longest digits part: 309 places before the point of the largest
// double, or the point, 323 zeros and seven digits of the smallest.
constexpr std::size_t digits_room = 340;

// Writes the digits part of a number text (all of it after the sign position) at
// out: the seven digits laid out around the point, with the zeros their power of
// ten needs; returns its end.
char *put_digits_part(char *out, const SevenDigits &d) {
    char digits[8];
    char *end = std::to_chars(digits, digits + sizeof digits, d.digits).ptr;
    const int whole = d.exponent + 1; // places before the point
    if (whole <= 0) {
        *out++ = '.';
        out = std::fill_n(out, -whole, '0');
        return std::copy(digits, end, out);
    }
    if (d.count <= whole) return std::fill_n(std::copy(digits, end, out), whole - d.count, '0');
    out = std::copy(digits, digits + whole, out);
    *out++ = '.';
    return std::copy(digits + whole, end, out);
}

// The digits part of |value|'s number text at out; a whole number below 10^7, the
// common case, is its decimal digits.
char *put_digits_of(char *out, double value) {
    if (const long whole = whole_below_ten_million(std::fabs(value)); whole >= 0)
        return put_padded_whole(out, static_cast<std::uint32_t>(whole), 7, 0, ' ');
    return put_digits_part(out, seven_digits_of(value));
}

// Below 2^23 a float converts to int and back exactly.
constexpr float int_exact = 8388608.0f;

// floor(x) as an int, for |x| below int_exact.
int floor_int(float x) {
    int i = static_cast<int>(x);
    return static_cast<float>(i) > x ? i - 1 : i;
}

// Room for the short texts built in place (those of a string without an allocation).
constexpr std::size_t short_text_room = 15;

// The padded digits part of a value with a fraction, a huge or a non-finite one.
char *put_padded_digits(char *out, double value, std::size_t max_len, std::size_t room, char pad) {
    char digits[digits_room];
    const auto length =
        std::min(static_cast<std::size_t>(put_digits_of(digits, value) - digits), max_len);
    if (length < room) out = std::fill_n(out, room - length, pad);
    return std::copy_n(digits, length, out);
}

// Writes the digits part of value's number text (the text without its sign
// position) at out, its first max_len characters, padded on the left with pad to
// width; returns the end. out has room for max(width, min(max_len, digits_room)).
char *put_padded(char *out, double value, std::size_t max_len, int width, char pad) {
    const auto room = static_cast<std::size_t>(std::max(width, 0));
    if (const long whole = whole_below_ten_million(std::fabs(value)); whole >= 0)
        return put_padded_whole(out, static_cast<std::uint32_t>(whole), max_len, room, pad);
    return put_padded_digits(out, value, max_len, room, pad);
}

// put_padded as a string.
std::string padded(double value, std::size_t max_len, int width, char pad) {
    const std::size_t room =
        std::max(static_cast<std::size_t>(std::max(width, 0)), std::min(max_len, digits_room));
    if (room <= short_text_room) {
        char text[short_text_room];
        return {text, put_padded(text, value, max_len, width, pad)};
    }
    std::string text(room, pad);
    text.resize(static_cast<std::size_t>(put_padded(text.data(), value, max_len, width, pad) -
                                         text.data()));
    return text;
}

// The sign position of a number text.
char sign_of(double value) {
    return std::isfinite(value) && value < 0 ? '-' : ' ';
}

// The parts of a tenths text of a value.
struct Tenths {
    double whole; // the whole part, carried when the tenths round up to 1.0
    char digit;   // the tenths digit
};

// Huge values have no fraction and non-finite ones show as "0" ".0": their whole
// part is floor(value).
Tenths tenths_of(float value) {
    if (!(std::fabs(value) < int_exact)) return {std::floor(value), '0'};
    int whole = floor_int(value);
    float fraction = value - static_cast<float>(whole);
    int tenths = static_cast<int>(fraction * 10.0f + 0.5f); // 0 to 10 (floor of a positive value)
    // The whole part carries exactly when the tenths round up to 1.0. Rounding
    // (10 × value + 0.5) / 10 instead can disagree in single precision (5.95 would show
    // "6.9"), so the carry is taken from the tenths themselves.
    if (tenths == 10) return {whole + 1.0, '0'};
    return {static_cast<double>(whole), static_cast<char>('0' + tenths)};
}

// One field of a DDHHMM text: the digits part of its value cut to two characters,
// zero-padded; a whole count (the common case) or a huge or non-finite one.
char *put_field(char *out, int value) {
    if (value >= 0 && value < 100) return std::copy_n(&digit_pairs[2 * value], 2, out);
    return put_padded_whole(out, static_cast<std::uint32_t>(std::abs(value)), 2, 2, '0');
}
char *put_field(char *out, float value) {
    return put_padded(out, value, 2, 2, '0');
}

// The DDHHMM text of its day, hour and minute fields, written over text.
template <typename Field> void put_ddhhmm(std::string &text, Field day, Field hour, Field minute) {
    text.resize(6);
    put_field(put_field(put_field(text.data(), day), hour), minute);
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
    // Nothing but a few digits (the fields of a DDHHMM text): their whole number.
    if (!text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::uint32_t n = 0;
        for (char c : text) n = n * 10 + static_cast<std::uint32_t>(c - '0');
        return n;
    }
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
    char text[digits_room + 1];
    text[0] = sign_of(value);
    return {text, put_digits_of(text + 1, value)};
}

std::string bare_number_text(double value) {
    char text[digits_room + 1];
    text[0] = '-';
    char *first = sign_of(value) == '-' ? text : text + 1;
    return {first, put_digits_of(text + 1, value)};
}

double number_value(const std::string &text) {
    return read_number(text);
}

TenthsText format_tenths(float value, int width, char pad) {
    const Tenths t = tenths_of(value);
    return {padded(t.whole, static_cast<std::size_t>(width), width, pad), {'.', t.digit}};
}

void assign_tenths_text(std::string &text, float value, int width, char pad) {
    const Tenths t = tenths_of(value);
    const auto cut = static_cast<std::size_t>(std::max(width, 0));
    text.resize(cut + 2);
    char *end = put_padded(text.data(), t.whole, cut, width, pad);
    *end++ = '.';
    *end = t.digit;
}

std::string tenths_text(float value, int width, char pad) {
    std::string text;
    assign_tenths_text(text, value, width, pad);
    return text;
}

void assign_three_digits(std::string &text, double n) {
    text.resize(3);
    put_padded(text.data(), n, 3, 3, '0');
}

std::string format_three_digits(double n) {
    std::string text;
    assign_three_digits(text, n);
    return text;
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

void assign_hours_to_ddhhmm(std::string &text, float hours, float month_hours) {
    float h = wrap_month_hours(hours, month_hours);
    if (std::fabs(h) < int_exact) {
        int day = floor_int(h / 24.0f);
        int hour = floor_int(h - 24.0f * static_cast<float>(day));
        int minute = floor_int((h - static_cast<float>(floor_int(h))) * 60.0f + 0.5f);
        if (minute > 59) {
            minute = 0;
            hour = hour + 1;
        }
        return put_ddhhmm(text, day, hour, minute);
    }
    // Huge and non-finite counts, the same steps on floats.
    float day = std::floor(h / 24.0f);
    float hour = std::floor(h - 24.0f * day);
    float minute = std::floor((h - std::floor(h)) * 60.0f + 0.5f);
    if (minute > 59) {
        minute = 0;
        hour = hour + 1;
    }
    put_ddhhmm(text, day, hour, minute);
}

std::string hours_to_ddhhmm(float hours, float month_hours) {
    std::string text;
    assign_hours_to_ddhhmm(text, hours, month_hours);
    return text;
}

bool is_date_time_group(const std::string &text) {
    if (text.size() != 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return number_value(text) >= 10000 && number_value(text.substr(0, 2)) <= 31 &&
           number_value(text.substr(2, 4)) <= 2400 && number_value(text.substr(4, 2)) < 60;
}

std::string course_three_digits(float course) {
    float whole = std::floor(course + 0.5f);
    return format_three_digits(whole >= 360 ? whole - 360 : whole);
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
