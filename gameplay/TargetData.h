#pragma once
// One goal of a level. The goal display counts down its own copy, so the level's goals stay the same
// at every start.
#include "gameplay/GameTypes.h"

struct TargetData {
    TargetType targetType = TargetType::RandomSquare;
    int count = 0;
    int desiredNumber = 0;  // 1-based egg number of a DesiredSquare goal

    TargetData() = default;
    TargetData(TargetType type, int count, int desiredNumber)
        : targetType(type), count(count), desiredNumber(desiredNumber) {}
    // Copies all three fields; a missing source leaves them zero.
    explicit TargetData(const TargetData* source) {
        if (source) *this = *source;
    }

    bool operator==(const TargetData&) const = default;
};
