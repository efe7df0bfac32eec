#pragma once
// Numbers read from text: commas are decimal points, and parsing never depends on the machine's locale.
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Kelo {

// Text that is not a number of the asked kind, or out of its range; names the text.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct StringExtensions {
    // Whole numbers only: "3.0", "3,00" and "3e0" read as 3, "3.5" is refused.
    static int KeToInt(std::string_view text);
    static float KeToFloat(std::string_view text);
    static double KeToDouble(std::string_view text);

    // Splits at every whole separator, keeping empty entries, and converts each (int, float or string).
    template <class T>
    static std::vector<T> KeToArray(std::string_view value, std::string_view separator) {
        std::vector<T> out;
        for (const std::string& entry : Split(value, separator)) {
            if constexpr (std::is_same_v<T, int>)
                out.push_back(KeToInt(entry));
            else if constexpr (std::is_same_v<T, std::string>)
                out.push_back(entry);
            else
                out.push_back(static_cast<T>(KeToFloat(entry)));
        }
        return out;
    }

    static std::vector<std::string> Split(std::string_view value, std::string_view separator);
};

}  // namespace Kelo
