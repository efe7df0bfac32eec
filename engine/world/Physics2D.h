#pragma once
// Casts against the enabled 2D colliders of the current runtime.
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // valid for the rest of the frame; keep a Ref beyond that
    Vector2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
    engine::Transform* Transform() const;
};

class Physics2D {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    // The first collider along the ray within distance whose object's layer is in layerMask. A zero
    // direction asks what lies under origin. Among hits at the same distance the one with the
    // smaller z (in front) wins, then the one enabled first.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                std::uint32_t layerMask = AllLayers);
    static RaycastHit2D OverlapPoint(Vector2 point, std::uint32_t layerMask = AllLayers) {
        return Raycast(point, {0, 0}, 0, layerMask);
    }
};

}  // namespace engine
