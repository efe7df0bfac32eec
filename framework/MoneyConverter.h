#pragma once
// Short money texts: 1500 becomes "1.50K"; past trillions, two letters "aa", "ab", ... name the scale.
// Texts use a point for decimals and a comma between thousands, whatever the machine's locale.
#include <array>
#include <string>

namespace Kelo {

class MoneyConverter {
public:
    static std::string MoneyFormat(double amount) { return AbbreviatedNumber(amount); }
    static std::string MoneyFormat(float amount) { return AbbreviatedNumber(static_cast<double>(amount)); }
    static std::string MoneyFormat(int amount) { return AbbreviatedNumber(static_cast<double>(amount)); }

    // Below 1000 the plain number; otherwise three significant places and a scale suffix. A non-finite
    // amount gives its plain text ("inf", "nan").
    static std::string AbbreviatedNumber(double number);

private:
    // Rounds half away from zero at 15 significant digits, as a decimal printer does, so 999.995 carries.
    static std::string FixedWithGroups(double number, int decimals);
    static std::string General(double number);

    static const std::array<std::string, 5> _ScaleLetters;
    static const std::array<std::string, 26> _ExtendedDigitLetters;
};

}  // namespace Kelo
