#include "framework/VariableExtensions.h"

#include <cmath>
#include <cstdio>

namespace Kelo {

namespace {

std::string TwoDigits(long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld", value);
    return buffer;
}

}  // namespace

std::string VariableExtensions::KeConvertToMinutesAndSeconds(float seconds) {
    const double minutes = std::floor(static_cast<double>(seconds) / 60.0);
    const double rest = std::floor(std::fmod(static_cast<double>(seconds), 60.0));
    return std::to_string(static_cast<long long>(minutes)) + ":" + TwoDigits(static_cast<long long>(rest));
}

std::string VariableExtensions::KeConvertToMinutesAndSeconds(int seconds) {
    return std::to_string(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

std::string VariableExtensions::KeConvertToHoursMinutesAndSeconds(int seconds) {
    return std::to_string(seconds / 3600) + ":" + TwoDigits((seconds % 3600) / 60) + ":" + TwoDigits(seconds % 60);
}

}  // namespace Kelo
