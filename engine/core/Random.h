#pragma once
// The engine's one random generator. The integer and float mappings are our own, so a seed gives the
// same sequence on every machine and standard library.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // Uniform in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [0, 1].
    static float Value();
    static std::uint32_t NextUInt();
};

}  // namespace engine
