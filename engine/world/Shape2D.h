#pragma once
// A collider's outline in world x-y: a circle, or a box as its four corners in order (a parallelogram
// once rotated and scaled).
#include <array>

#include "engine/core/Math.h"

namespace engine {

struct Shape2D {
    bool circle = false;
    Vector2 centre;
    float radius = 0;
    std::array<Vector2, 4> corners{};
};

// Whether two shapes share any point; touching counts.
bool Overlap(const Shape2D& a, const Shape2D& b);

}  // namespace engine
