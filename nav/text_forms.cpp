#include "nav/text_forms.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The number text from its second character, at most max_len characters.
std::string digits_part(double value, std::size_t max_len) {
    return number_text(value).substr(1, max_len);
}

std::string pad_left(std::string text, int width, char pad) {
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), pad);
    return text;
}

// Two-digit zero-padded field of the DDHHMM text.
std::string two_digits(float value) {
    return pad_left(digits_part(value, 2), 2, '0');
}

// BASIC-style LEFT$, MID$ and RIGHT$ of a DDHHMM text.
std::string left_chars(const std::string &text, std::size_t n) {
    return text.substr(0, n);
}
std::string mid_chars(const std::string &text, std::size_t from, std::size_t n) {
    return from < text.size() ? text.substr(from, n) : std::string();
}
std::string right_chars(const std::string &text, std::size_t n) {
    return text.size() > n ? text.substr(text.size() - n) : text;
}

} // namespace

std::string number_text(double value) {
    if (!std::isfinite(value) || value == 0) return " 0";
    // Seven significant digits and the decimal exponent, then the point placed by hand.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", std::fabs(value));
    std::string digits{buf[0]};
    digits += std::string(buf + 2, buf + 8);
    int exponent = std::atoi(buf + 9);
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string text = value < 0 ? "-" : " ";
    if (exponent < 0) return text + "." + std::string(-exponent - 1, '0') + digits;
    std::size_t whole = exponent + 1;
    if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
    return text + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string bare_number_text(double value) {
    std::string text = number_text(value);
    return text[0] == ' ' ? text.substr(1) : text;
}

double number_value(const std::string &text) {
    std::string number;
    bool digits = false, point = false;
    for (char c : text) {
        if (c == ' ') continue;
        if ((c == '-' || c == '+') && number.empty()) {
            number += c;
        } else if (c >= '0' && c <= '9') {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    return digits ? std::strtod(number.c_str(), nullptr) : 0.0;
}

TenthsText format_tenths(float value, int width, char pad) {
    float fraction = value - std::floor(value);
    float t = std::floor(fraction * 10.0f + 0.5f) / 10.0f;
    // The whole part carries exactly when the tenths round up to 1.0. Rounding
    // (10 x value + 0.5) / 10 instead can disagree in single precision (5.95 would show
    // "6.9"), so the carry is taken from the tenths themselves.
    float whole = std::floor(value) + (t >= 1 ? 1.0f : 0.0f);
    TenthsText result{pad_left(digits_part(whole, width), width, pad), digits_part(t, 2)};
    if (result.tenths.size() < 2) result.tenths = ".0";
    return result;
}

std::string tenths_text(float value, int width, char pad) {
    TenthsText parts = format_tenths(value, width, pad);
    return parts.whole + parts.tenths;
}

std::string format_three_digits(double n) {
    return pad_left(digits_part(n, 3), 3, '0');
}

std::string format_position(float x, int width) {
    float deg = std::floor(x);
    float mt = std::floor((x - deg) * 600.0f + 0.5f);
    if (mt > 599) {
        mt = 0;
        deg = deg + 1;
    }
    std::string deg_text = pad_left(digits_part(deg, 3), width, ' ');
    std::string min_text = "00.0";
    if (mt >= 1) {
        std::size_t z = 4 - number_text(mt).size();
        min_text = std::string(z, '0') + digits_part(mt / 10.0f, 4);
        if (min_text.size() == 2) min_text += ".0";
    }
    return deg_text + "-" + min_text;
}

std::string format_compact(float x, int width, const std::string &letter) {
    float degrees = std::floor(x);
    float minutes = std::floor((x - degrees) * 60.0f + 0.5f);
    if (minutes >= 60) {
        minutes = 0;
        degrees = degrees + 1;
    }
    return pad_left(digits_part(degrees, width), width, '0') +
           pad_left(digits_part(minutes, 2), 2, '0') + letter;
}

float ddhhmm_to_hours(const std::string &text) {
    double hours = number_value(left_chars(text, 2)) * 24 + number_value(mid_chars(text, 2, 2)) +
                   number_value(right_chars(text, 2)) / 60;
    return static_cast<float>(hours);
}

float wrap_month_hours(float hours, float month_hours) {
    if (hours < 24) return hours + month_hours;
    if (hours > month_hours + 24) return hours - month_hours;
    return hours;
}

std::string hours_to_ddhhmm(float hours, float month_hours) {
    float h = wrap_month_hours(hours, month_hours);
    float day = std::floor(h / 24.0f);
    float hour = std::floor(h - 24.0f * day);
    float minute = std::floor((h - std::floor(h)) * 60.0f + 0.5f);
    if (minute > 59) {
        minute = 0;
        hour = hour + 1;
    }
    return two_digits(day) + two_digits(hour) + two_digits(minute);
}

std::string day_clock(const std::string &text) {
    return left_chars(text, 2) + " " + mid_chars(text, 2, 2) + ":" + right_chars(text, 2);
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
