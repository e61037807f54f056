#include "nav/text_forms.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr std::uint64_t pow10_table[] = {1,
                                         10,
                                         100,
                                         1000,
                                         10000,
                                         100000,
                                         1000000,
                                         10000000,
                                         100000000,
                                         1000000000,
                                         10000000000,
                                         100000000000,
                                         1000000000000,
                                         10000000000000,
                                         100000000000000,
                                         1000000000000000,
                                         10000000000000000,
                                         100000000000000000,
                                         1000000000000000000,
                                         10000000000000000000u};

// Powers of ten a double holds exactly.
constexpr double exact_pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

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

// Digits of a whole number n below 10^7.
std::size_t whole_length(std::uint32_t n) {
    return 1u + (n >= 10) + (n >= 100) + (n >= 1000) + (n >= 10000) + (n >= 100000) +
           (n >= 1000000);
}

// floor(m x 2^q x 10^k) and the rest against a half of the last place: -1 below,
// 0 exactly a half, 1 above. Exact for the ranges seven_digits hands over.
struct Scaled {
    std::uint64_t whole;
    int rest;
};

int against_half(unsigned __int128 twice_rest, unsigned __int128 unit) {
    return twice_rest < unit ? -1 : twice_rest == unit ? 0 : 1;
}

Scaled scale(std::uint64_t m, int q, int k) {
    using u128 = unsigned __int128;
    if (k >= 0) { // here q < 0: m x 10^k / 2^-q
        u128 p = static_cast<u128>(m) * pow10_table[k];
        u128 unit = u128(1) << -q;
        return {static_cast<std::uint64_t>(p >> -q), against_half((p & (unit - 1)) << 1, unit)};
    }
    std::uint64_t numerator = q >= 0 ? m << q : m;
    std::uint64_t divisor = q >= 0 ? pow10_table[-k] : pow10_table[-k] << -q;
    return {numerator / divisor, against_half(u128(numerator % divisor) << 1, divisor)};
}

// Seven digits by the C library, for magnitudes outside the exact integer range.
SevenDigits library_seven_digits(double a) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", a);
    std::uint32_t n = static_cast<std::uint32_t>(buf[0] - '0');
    for (int i = 2; i < 8; ++i) n = n * 10 + static_cast<std::uint32_t>(buf[i] - '0');
    return digits_of(n, 7, std::atoi(buf + 9));
}

// Seven significant digits of a finite magnitude a > 0, rounded to nearest with
// exact halves to the even digit (as the C library's "%.6e").
SevenDigits seven_digits(double a) {
    auto bits = std::bit_cast<std::uint64_t>(a);
    int q = static_cast<int>(bits >> 52) - 1075; // a = m x 2^q
    // Outside about 4e-9 to 9e18 the products no longer fit 64/128 bits.
    if (q < -80 || q > 10) return library_seven_digits(a);
    std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    int exponent = ((q + 52) * 1233) >> 12; // floor(log10(2^(q + 52))), maybe one off
    Scaled s = scale(m, q, 6 - exponent);
    while (s.whole >= 10000000) s = scale(m, q, 6 - ++exponent);
    while (s.whole < 1000000) s = scale(m, q, 6 - --exponent);
    std::uint64_t n = s.whole + (s.rest > 0 || (s.rest == 0 && (s.whole & 1)) ? 1 : 0);
    if (n == 10000000) return digits_of(1, 1, exponent + 1);
    return digits_of(static_cast<std::uint32_t>(n), 7, exponent);
}

// Seven digits of |value|; zero and non-finite values give "0".
SevenDigits seven_digits_of(double value) {
    if (!std::isfinite(value) || value == 0) return SevenDigits{};
    return seven_digits(std::fabs(value));
}

// Length of the digits part of a number text (all of it after the sign position).
std::size_t digits_part_length(const SevenDigits &d) {
    if (d.exponent < 0) return static_cast<std::size_t>(d.count - d.exponent);
    int whole = d.exponent + 1;
    return static_cast<std::size_t>(d.count > whole ? d.count + 1 : whole);
}

// Writes the first n characters of the digits part to out.
void write_digits_part(const SevenDigits &d, char *out, std::size_t n) {
    char digits[7];
    std::uint32_t rest = d.digits;
    for (int k = d.count - 1; k >= 0; --k, rest /= 10)
        digits[k] = static_cast<char>('0' + rest % 10);
    std::size_t i = 0;
    auto put = [&](char c) {
        if (i < n) out[i++] = c;
    };
    int whole = d.exponent + 1; // places before the point
    if (whole <= 0) {
        put('.');
        for (int z = -whole; z > 0 && i < n; --z) put('0');
        for (int k = 0; k < d.count; ++k) put(digits[k]);
        return;
    }
    for (int k = 0; k < std::max(whole, d.count) && i < n; ++k) {
        if (k == whole) put('.');
        put(k < d.count ? digits[k] : '0');
    }
}

// A text of at most 8 characters gathered right to left in one 64-bit word, then
// put into the string by one fixed-size copy: no library call, and no stall of a
// copy reading back characters just stored one by one.
class ShortText {
  public:
    static constexpr std::size_t capacity = 8;

    void prepend(char c) {
        auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(c));
        if constexpr (std::endian::native == std::endian::little)
            word_ = word_ << 8 | byte;
        else
            word_ = word_ >> 8 | byte << 56;
        ++size_;
    }

    std::string str() const {
        char bytes[capacity];
        std::memcpy(bytes, &word_, capacity);
        std::string text(bytes, capacity); // a fixed-size copy, then the length: no library call
        text.resize(size_);
        return text;
    }

  private:
    std::uint64_t word_ = 0; // the text from its first byte in memory
    std::size_t size_ = 0;
};

// Below 2^23 a float converts to int and back exactly.
constexpr float int_exact = 8388608.0f;

// floor(x) as an int, for |x| below int_exact.
int floor_int(float x) {
    int i = static_cast<int>(x);
    return static_cast<float>(i) > x ? i - 1 : i;
}

// The digits part of the number text of a value cut to max_len characters and
// padded on the left to width (no padding when width is below the length).
class PaddedDigits {
  public:
    PaddedDigits(double value, std::size_t max_len, int width) {
        double a = std::fabs(value);
        // A whole number below 10^7 (most texts) is the digits part itself.
        if (a < 1e7 && static_cast<std::uint32_t>(a) == a) {
            set_whole(static_cast<std::uint32_t>(a), max_len, width);
            return;
        }
        whole_ = false;
        digits_ = seven_digits_of(value);
        set_size(digits_part_length(digits_), max_len, width);
    }

    // A whole number n, |n| below 10^7: its digits without the sign.
    PaddedDigits(int n, std::size_t max_len, int width) {
        set_whole(static_cast<std::uint32_t>(n < 0 ? -n : n), max_len, width);
    }

    std::size_t size() const { return size_; }

    // Writes the size() characters at out.
    void write(char *out, char pad) const {
        std::size_t lead = size_ - taken_;
        std::fill(out, out + lead, pad);
        if (!whole_) return write_digits_part(digits_, out + lead, taken_);
        std::uint32_t rest = cut_magnitude();
        for (std::size_t i = size_; i > lead; --i, rest /= 10)
            out[i - 1] = static_cast<char>('0' + rest % 10);
    }

    // Puts the size() characters in front of text, which has room for them.
    void prepend_to(ShortText &text, char pad) const {
        if (whole_) {
            std::uint32_t rest = cut_magnitude();
            for (std::size_t i = 0; i < taken_; ++i, rest /= 10)
                text.prepend(static_cast<char>('0' + rest % 10));
            for (std::size_t i = taken_; i < size_; ++i) text.prepend(pad);
            return;
        }
        char chars[ShortText::capacity];
        write(chars, pad);
        for (std::size_t i = size_; i > 0; --i) text.prepend(chars[i - 1]);
    }

  private:
    void set_whole(std::uint32_t magnitude, std::size_t max_len, int width) {
        whole_ = true;
        magnitude_ = magnitude;
        set_size(whole_length(magnitude), max_len, width);
    }

    void set_size(std::size_t length, std::size_t max_len, int width) {
        length_ = length;
        taken_ = std::min(length, max_len);
        size_ = std::max(taken_, static_cast<std::size_t>(std::max(width, 0)));
    }

    // The whole number cut to its first taken_ digits.
    std::uint32_t cut_magnitude() const {
        if (taken_ == length_) return magnitude_;
        return magnitude_ / static_cast<std::uint32_t>(pow10_table[length_ - taken_]);
    }

    bool whole_;                  // a whole number below 10^7: magnitude_, else digits_
    std::uint32_t magnitude_ = 0; // of the whole number
    SevenDigits digits_;
    std::size_t length_; // of the whole digits part
    std::size_t taken_;  // characters of it written
    std::size_t size_;   // taken and the padding
};

// The padded digits followed by tail.
std::string padded_text(const PaddedDigits &digits, char pad, std::string_view tail = {}) {
    if (digits.size() + tail.size() <= ShortText::capacity) {
        ShortText text;
        for (std::size_t i = tail.size(); i > 0; --i) text.prepend(tail[i - 1]);
        digits.prepend_to(text, pad);
        return text.str();
    }
    std::string text(digits.size() + tail.size(), pad);
    digits.write(text.data(), pad);
    std::copy(tail.begin(), tail.end(), text.begin() + static_cast<std::ptrdiff_t>(digits.size()));
    return text;
}

template <typename Number>
std::string padded(Number value, std::size_t max_len, int width, char pad) {
    return padded_text(PaddedDigits(value, max_len, width), pad);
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
    // (10 x value + 0.5) / 10 instead can disagree in single precision (5.95 would show
    // "6.9"), so the carry is taken from the tenths themselves.
    if (tenths == 10) return {whole + 1, '0'};
    return {whole, static_cast<char>('0' + tenths)};
}

// Huge values have no fraction and non-finite ones show as "0" ".0": their whole
// part is floor(value).
bool has_tenths(float value) {
    return std::fabs(value) < int_exact;
}

// prepend_field for any value (apart, so that the usual case stays small).
template <typename Number> void prepend_any_field(ShortText &text, Number value) {
    PaddedDigits(value, 2, 2).prepend_to(text, '0');
}

// The two characters of a DDHHMM field in front of text: the digits part of value
// cut to two characters, zero-padded.
template <typename Number> void prepend_field(ShortText &text, Number value) {
    if (value >= 0 && value < 100) { // the usual case: a whole number 0-99
        auto n = static_cast<int>(value);
        if (n == value) {
            text.prepend(static_cast<char>('0' + n % 10));
            text.prepend(static_cast<char>('0' + n / 10));
            return;
        }
    }
    prepend_any_field(text, value);
}

// The DDHHMM text of its day, hour and minute fields.
template <typename Number> std::string ddhhmm_fields(Number day, Number hour, Number minute) {
    ShortText text;
    prepend_field(text, minute);
    prepend_field(text, hour);
    prepend_field(text, day);
    return text.str();
}

// BASIC-style LEFT$, MID$ and RIGHT$ of a DDHHMM text.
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

// The number reading rule. Up to 15 significant digits and 22 decimal places the
// quotient digits / 10^places is exact to the last bit, as the C library reads it.
double read_number(std::string_view text) {
    bool started = false, negative = false, point = false, digits = false;
    std::uint64_t mantissa = 0;
    int significant = 0, places = 0;
    for (char c : text) {
        if (c == ' ') continue;
        if ((c == '-' || c == '+') && !started) {
            negative = c == '-';
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (mantissa != 0 || c != '0') ++significant;
            if (significant <= 15) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (point) ++places;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        started = true;
    }
    if (!digits) return 0.0;
    if (significant > 15 || places > 22)
        return std::strtod(number_characters(text).c_str(), nullptr);
    double value = static_cast<double>(mantissa) / exact_pow10[places];
    return negative ? -value : value;
}

} // namespace

std::string number_text(double value) {
    SevenDigits d = seven_digits_of(value);
    std::string text(1 + digits_part_length(d), sign_of(value));
    write_digits_part(d, text.data() + 1, text.size() - 1);
    return text;
}

std::string bare_number_text(double value) {
    SevenDigits d = seven_digits_of(value);
    std::size_t sign = sign_of(value) == '-' ? 1 : 0;
    std::string text(sign + digits_part_length(d), '-');
    write_digits_part(d, text.data() + sign, text.size() - sign);
    return text;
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
    auto cut = static_cast<std::size_t>(width);
    if (!has_tenths(value))
        return padded_text(PaddedDigits(std::floor(value), cut, width), pad, ".0");
    Tenths t = split_tenths(value);
    if (t.whole >= 0 && width >= 1 && width <= 6 &&
        static_cast<std::uint64_t>(t.whole) < pow10_table[width]) {
        // The usual case: the whole part fits the width.
        ShortText text;
        text.prepend(t.digit);
        text.prepend('.');
        int rest = t.whole, places = 0;
        do {
            text.prepend(static_cast<char>('0' + rest % 10));
            rest /= 10;
            ++places;
        } while (rest > 0);
        for (; places < width; ++places) text.prepend(pad);
        return text.str();
    }
    const char tail[] = {'.', t.digit};
    return padded_text(PaddedDigits(t.whole, cut, width), pad, std::string_view(tail, 2));
}

std::string format_three_digits(double n) {
    if (n >= 0 && n < 1000) { // the usual case: a whole number below 1000
        auto k = static_cast<int>(n);
        if (k == n) {
            ShortText text;
            text.prepend(static_cast<char>('0' + k % 10));
            text.prepend(static_cast<char>('0' + k / 10 % 10));
            text.prepend(static_cast<char>('0' + k / 100));
            return text.str();
        }
    }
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

std::string format_two_decimals(float value) {
    double cents = std::floor(static_cast<double>(value) * 100.0 + 0.5);
    if (!std::isfinite(cents)) cents = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%5.2f", cents / 100.0);
    return buf;
}

float round_tenths(float x) {
    return std::floor(x * 10.0f + 0.5f) / 10.0f;
}

float round_hundredths(float x) {
    return std::floor(x * 100.0f + 0.5f) / 100.0f;
}
