#include "engine/core/Errors.h"

namespace engine {

RangeError::RangeError(const std::string& what, long long index, long long size)
    : std::out_of_range(what + " " + std::to_string(index) + " is outside 0.." + std::to_string(size - 1) +
                        " (size " + std::to_string(size) + ")") {}

}  // namespace engine
