/*
 * Casts a segment against the enabled colliders of the current runtime and keeps the nearest hit,
 * triggers included. Without a runtime the result is an empty hit.
 */
#include "engine/world/Physics2D.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/world/Collider2D.h"
#include "engine/world/ComponentRegistry.h"

namespace engine {
namespace {
// Long enough for any board, short enough to keep float fractions precise.
constexpr float kUnboundedLength = 1e6f;

// The range is tested first because shifting a 32-bit value by a negative count or by 32 and more
// is undefined.
bool InMask(int layer, std::uint32_t mask) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }
}  // namespace

engine::Transform* RaycastHit2D::Transform() const { return collider ? &collider->Transform() : nullptr; }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask) {
    RaycastHit2D best;
    if (!Runtime::HasCurrent()) return best;
    const float length = direction.Magnitude();
    // Written as a negation so that a NaN distance also becomes a point query.
    const bool pointQuery = length == 0 || !(distance > 0);
    const float reach = std::isfinite(distance) ? distance : kUnboundedLength;
    // The direction need not be a unit vector: (0, 2) with distance 3 is scaled by 1.5 and ends 3
    // units away.
    const Vector2 end = pointQuery ? origin : origin + direction * (reach / length);
    float bestZ = 0;
    for (Collider2D* c : ComponentRegistry<Collider2D>::Of(Runtime::Current()).Items()) {
        if (!InMask(c->Object().Layer(), layerMask)) continue;
        const auto fraction = c->IntersectSegment(origin, end);
        if (!fraction) continue;
        const float d = pointQuery ? 0 : *fraction * reach;
        const float z = c->Transform().Position().z;
        // At equal distance the lower z wins; at equal z too, the collider enabled first stays.
        if (best && (d > best.distance || (d == best.distance && z >= bestZ))) continue;
        best.collider = c;
        best.distance = d;
        best.point = pointQuery ? origin : origin + (end - origin) * *fraction;
        bestZ = z;
    }
    return best;
}

}  // namespace engine
