#include "engine/core/Errors.h"

namespace engine {

namespace {
std::string Describe(const std::string& what, long long index, long long size) {
    const std::string head = what + " " + std::to_string(index);
    if (size <= 0) return head + " is outside an empty list";
    return head + " is outside 0.." + std::to_string(size - 1) + " (size " + std::to_string(size) + ")";
}
}  // namespace

RangeError::RangeError(const std::string& what, long long index, long long size)
    : std::out_of_range(Describe(what, index, size)) {}

}  // namespace engine
