#include "framework/StringExtensions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace Kelo {
namespace {

// A number in the float style: blanks around, a sign, digits with one decimal point, an exponent.
struct Decimal {
    bool negative = false;
    std::string digits;  // all mantissa digits, the decimal point removed
    long long pointPosition = 0;  // digits before the decimal point, after applying the exponent
};

[[noreturn]] void Refuse(std::string_view text, const char* kind) {
    throw FormatError("'" + std::string(text) + "' is not " + kind + ".");
}

bool ParseDecimal(std::string_view raw, Decimal& out, std::string& normalized) {
    std::string s(raw);
    for (char& c : s)
        if (c == ',') c = '.';
    std::size_t i = 0, n = s.size();
    while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    while (n > i && std::isspace(static_cast<unsigned char>(s[n - 1]))) --n;
    if (i < n && (s[i] == '+' || s[i] == '-')) out.negative = s[i++] == '-';
    const std::size_t mantissaStart = i;
    long long intDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            out.digits.push_back(s[i]);
            if (!point) ++intDigits;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (out.digits.empty()) return false;
    long long exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        const std::size_t expStart = i;
        for (; i < n && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        if (i == expStart) return false;
        if (expNegative) exponent = -exponent;
    }
    if (i != n) return false;
    out.pointPosition = intDigits + exponent;
    normalized = s.substr(mantissaStart, n - mantissaStart);
    return true;
}

template <class F>
F ParseFloating(std::string_view text, const char* kind) {
    Decimal d;
    std::string normalized;
    if (!ParseDecimal(text, d, normalized)) Refuse(text, kind);
    F value{};
    auto [ptr, ec] = std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
    if (ec == std::errc::result_out_of_range || !std::isfinite(value)) Refuse(text, kind);
    if (ec != std::errc() || ptr != normalized.data() + normalized.size()) Refuse(text, kind);
    return d.negative ? -value : value;
}

}  // namespace

int StringExtensions::KeToInt(std::string_view text) {
    Decimal d;
    std::string normalized;
    if (!ParseDecimal(text, d, normalized)) Refuse(text, "a whole number");
    long long value = 0;
    for (long long k = 0; k < static_cast<long long>(d.digits.size()); ++k) {
        const int digit = d.digits[static_cast<std::size_t>(k)] - '0';
        if (k >= d.pointPosition) {
            if (digit != 0) Refuse(text, "a whole number");
            continue;
        }
        value = value * 10 + digit;
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) Refuse(text, "a 32-bit number");
    }
    // Zeros implied by an exponent past the last digit.
    for (long long k = static_cast<long long>(d.digits.size()); k < d.pointPosition; ++k) {
        if (value == 0) break;
        value *= 10;
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) Refuse(text, "a 32-bit number");
    }
    if (d.negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        Refuse(text, "a 32-bit number");
    return static_cast<int>(value);
}

float StringExtensions::KeToFloat(std::string_view text) { return ParseFloating<float>(text, "a number"); }
double StringExtensions::KeToDouble(std::string_view text) { return ParseFloating<double>(text, "a number"); }

std::vector<std::string> StringExtensions::Split(std::string_view value, std::string_view separator) {
    std::vector<std::string> out;
    if (separator.empty()) {
        out.emplace_back(value);
        return out;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t at = value.find(separator, start);
        if (at == std::string_view::npos) {
            out.emplace_back(value.substr(start));
            return out;
        }
        out.emplace_back(value.substr(start, at - start));
        start = at + separator.size();
    }
}

}  // namespace Kelo
