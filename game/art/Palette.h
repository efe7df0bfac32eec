#pragma once
// The game's colours, shared by the pictures and by code that tints sprites to match them.
#include "engine/core/Math.h"

namespace art {

// Base colour of the egg of a level 0..4 (pastel mint, sky, lavender, peach, rose) and 5 (gold);
// levels outside 0..5 throw engine::RangeError.
engine::Color EggColor(int level);

// Shared ink for outlines and marks, a deep plum rather than black, which keeps the flat style soft.
inline constexpr engine::Color Ink{0.28f, 0.20f, 0.30f, 1};

}  // namespace art
