#pragma once
// The text forms of the save store's byte, char and date-time rows. A text that does not read back throws
// a FormatError naming the entry and the text, so a damaged entry is never taken for zero.
#include <chrono>
#include <string>

#include "framework/StringExtensions.h"

namespace Kelo::Save {

struct SavedText {
    // Decimal digits, "0" to "255"; blanks around and a leading '+' are allowed.
    static unsigned char ParseByte(const std::string& entry, const std::string& text);

    // The UTF-8 form of one UTF-16 code unit.
    static std::string CharText(char16_t c);
    // The first character; one beyond the basic plane yields its high surrogate.
    static char16_t ParseChar(const std::string& entry, const std::string& text);

    // Local time with its offset: "2024-05-01T13:45:10+02:00". Independent of locale; the offset keeps the
    // instant when the time zone changes between runs.
    static std::string DateTimeText(std::chrono::sys_seconds instant);
    // Also takes "Z" for a zero offset.
    static std::chrono::sys_seconds ParseDateTime(const std::string& entry, const std::string& text);
};

}  // namespace Kelo::Save
