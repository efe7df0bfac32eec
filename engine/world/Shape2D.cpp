#include "engine/world/Shape2D.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// The shape's extent along an axis.
std::pair<float, float> Project(const Shape2D& s, Vector2 axis) {
    if (s.circle) {
        const float c = Dot(s.centre, axis), r = s.radius * axis.Magnitude();
        return {c - r, c + r};
    }
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    for (Vector2 p : s.corners) {
        lo = std::min(lo, Dot(p, axis));
        hi = std::max(hi, Dot(p, axis));
    }
    return {lo, hi};
}

bool Separated(const Shape2D& a, const Shape2D& b, Vector2 axis) {
    if (axis.SqrMagnitude() == 0) return false;
    const auto [aLo, aHi] = Project(a, axis);
    const auto [bLo, bHi] = Project(b, axis);
    return aHi < bLo || bHi < aLo;
}

// Separating axes: the boxes' edge normals, and for a circle the line from its centre to the nearest
// corner of the box (or to the other centre).
bool AnySeparatingAxis(const Shape2D& a, const Shape2D& b) {
    for (const Shape2D* s : {&a, &b}) {
        if (s->circle) continue;
        for (int i = 0; i < 2; ++i) {
            const Vector2 edge = s->corners[static_cast<std::size_t>(i + 1)] - s->corners[static_cast<std::size_t>(i)];
            if (Separated(a, b, {-edge.y, edge.x})) return true;
        }
    }
    const Shape2D* round = a.circle ? &a : (b.circle ? &b : nullptr);
    if (!round) return false;
    const Shape2D& other = round == &a ? b : a;
    if (other.circle) return Separated(a, b, other.centre - round->centre);
    Vector2 nearest = other.corners[0];
    for (Vector2 p : other.corners)
        if ((p - round->centre).SqrMagnitude() < (nearest - round->centre).SqrMagnitude()) nearest = p;
    return Separated(a, b, nearest - round->centre);
}

}  // namespace

bool Overlap(const Shape2D& a, const Shape2D& b) {
    if (a.circle && b.circle) {
        const float reach = a.radius + b.radius;
        return (a.centre - b.centre).SqrMagnitude() <= reach * reach;
    }
    return !AnySeparatingAxis(a, b);
}

}  // namespace engine
