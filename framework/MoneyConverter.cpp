#include "framework/MoneyConverter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Kelo {

const std::array<std::string, 5> MoneyConverter::_ScaleLetters = {"", "K", "M", "B", "T"};
const std::array<std::string, 26> MoneyConverter::_ExtendedDigitLetters = [] {
    std::array<std::string, 26> letters;
    for (int i = 0; i < 26; ++i) letters[static_cast<std::size_t>(i)] = std::string(1, static_cast<char>('a' + i));
    return letters;
}();

std::string MoneyConverter::AbbreviatedNumber(double number) {
    if (number < 1000 || !std::isfinite(number)) return General(number);
    int i = 0;
    while (number >= 1000) {
        number /= 1000;
        ++i;
    }
    const int scales = static_cast<int>(_ScaleLetters.size());
    if (i < scales) return FixedWithGroups(number, 2) + _ScaleLetters[static_cast<std::size_t>(i)];
    const auto first = static_cast<std::size_t>((i - scales) / 26);
    const auto second = static_cast<std::size_t>((i - scales) % 26);
    // Doubles end near 1e308 (i = 102), well inside 26 * 26 two-letter names.
    return FixedWithGroups(number, 0) + _ExtendedDigitLetters.at(first) + _ExtendedDigitLetters.at(second);
}

std::string MoneyConverter::General(double number) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    if (ec != std::errc()) return std::to_string(number);
    return std::string(buffer, end);
}

std::string MoneyConverter::FixedWithGroups(double number, int decimals) {
    // 15 significant digits: d.dddddddddddddde±x
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(number));
    std::string digits;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    const int keep = exponent + 1 + decimals;
    std::string kept = keep > 0 ? digits.substr(0, static_cast<std::size_t>(std::min<int>(keep, 15))) : "";
    while (static_cast<int>(kept.size()) < keep) kept += '0';
    if (keep >= 0 && keep < 15 && digits[static_cast<std::size_t>(keep)] >= '5') {
        int at = static_cast<int>(kept.size()) - 1;
        for (; at >= 0 && kept[static_cast<std::size_t>(at)] == '9'; --at) kept[static_cast<std::size_t>(at)] = '0';
        if (at >= 0) ++kept[static_cast<std::size_t>(at)];
        else kept.insert(kept.begin(), '1');
    }
    // Integer part: everything but the last `decimals` digits.
    while (static_cast<int>(kept.size()) <= decimals) kept.insert(kept.begin(), '0');
    const std::string whole = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    const std::string fraction = kept.substr(whole.size());
    std::string grouped;
    for (std::size_t k = 0; k < whole.size(); ++k) {
        if (k > 0 && (whole.size() - k) % 3 == 0) grouped += ',';
        grouped += whole[k];
    }
    std::string text = (number < 0 ? "-" : "") + grouped;
    if (decimals > 0) text += "." + fraction;
    return text;
}

}  // namespace Kelo
