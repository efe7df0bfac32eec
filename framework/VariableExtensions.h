#pragma once
// Clock texts for counters: "m:ss" and "h:mm:ss".
#include <string>

namespace Kelo {

struct VariableExtensions {
    // Whole minutes and whole remaining seconds: 75.9 gives "1:15".
    static std::string KeConvertToMinutesAndSeconds(float seconds);
    // Integer arithmetic: 125 gives "2:05".
    static std::string KeConvertToMinutesAndSeconds(int seconds);
    // 3725 gives "1:02:05".
    static std::string KeConvertToHoursMinutesAndSeconds(int seconds);
};

}  // namespace Kelo
