#include "framework/save/SavedText.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace Kelo::Save {
namespace {

// The stored text stays out of the message: a saved entry may hold what should not reach a log.
[[noreturn]] void Refuse(const std::string& entry, const char* kind) {
    throw FormatError("The saved entry \"" + entry + "\" does not hold " + kind + ".");
}

// Reads exactly `digits` decimal digits at pos.
bool ReadDigits(const std::string& s, std::size_t& pos, int digits, int& out) {
    if (pos + static_cast<std::size_t>(digits) > s.size()) return false;
    out = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = s[pos++];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

bool Expect(const std::string& s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

int LocalOffsetSeconds(std::chrono::sys_seconds instant) {
    const std::time_t t = static_cast<std::time_t>(instant.time_since_epoch().count());
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace

unsigned char SavedText::ParseByte(const std::string& entry, const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (begin < end && text[begin] == '+') ++begin;
    unsigned value = 0;
    auto [stop, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
    if (begin == end || ec != std::errc() || stop != text.data() + end || value > 255)
        Refuse(entry, "a byte (0 to 255)");
    return static_cast<unsigned char>(value);
}

std::string SavedText::CharText(char16_t c) {
    const unsigned u = c;
    std::string out;
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
    return out;
}

char16_t SavedText::ParseChar(const std::string& entry, const std::string& text) {
    if (text.empty()) Refuse(entry, "a character");
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || text.size() < static_cast<std::size_t>(length)) Refuse(entry, "a character");
    unsigned code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) Refuse(entry, "a character");
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code > 0x10FFFF) Refuse(entry, "a character");
    if (code > 0xFFFF) return static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    return static_cast<char16_t>(code);
}

std::string SavedText::DateTimeText(std::chrono::sys_seconds instant) {
    using namespace std::chrono;
    const int offset = LocalOffsetSeconds(instant);
    const auto local = instant + seconds(offset);
    const auto day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss<seconds> time(local - day);
    const int year = static_cast<int>(date.year());
    if (year < 1 || year > 9999) throw std::out_of_range("A date-time outside the years 1 to 9999 cannot be saved.");
    const int absOffset = offset < 0 ? -offset : offset;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", year,
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), offset < 0 ? '-' : '+', absOffset / 3600,
                  absOffset / 60 % 60);
    return buffer;
}

std::chrono::sys_seconds SavedText::ParseDateTime(const std::string& entry, const std::string& text) {
    using namespace std::chrono;
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, oh = 0, om = 0;
    bool ok = ReadDigits(text, pos, 4, y) && Expect(text, pos, '-') && ReadDigits(text, pos, 2, mo) &&
              Expect(text, pos, '-') && ReadDigits(text, pos, 2, d) && Expect(text, pos, 'T') &&
              ReadDigits(text, pos, 2, h) && Expect(text, pos, ':') && ReadDigits(text, pos, 2, mi) &&
              Expect(text, pos, ':') && ReadDigits(text, pos, 2, s);
    int sign = 0;
    if (ok && pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (ok && pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        sign = text[pos++] == '-' ? -1 : 1;
        ok = ReadDigits(text, pos, 2, oh) && Expect(text, pos, ':') && ReadDigits(text, pos, 2, om);
    } else {
        ok = false;
    }
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (!ok || pos != text.size() || !date.ok() || h > 23 || mi > 59 || s > 59 || oh > 23 || om > 59)
        Refuse(entry, "a date-time like 2024-05-01T13:45:10+02:00");
    const seconds offset = sign * (hours(oh) + minutes(om));
    return sys_days(date) + hours(h) + minutes(mi) + seconds(s) - offset;
}

}  // namespace Kelo::Save
