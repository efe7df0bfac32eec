#include "game/art/Shapes.h"

#include <numbers>
#include <stdexcept>

namespace art {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;


Bounds PointBounds(const std::vector<Vector2>& points, float grow) {
    if (points.empty()) return {0, 0, 0, 0};
    Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vector2 q : points) b = Bounds::Join(b, {q.x, q.y, q.x, q.y});
    return b.Grown(grow);
}
}  // namespace





Bounds Polygon::Box() const { return PointBounds(points, radius); }

float Polyline::Distance(Vector2 p) const {
    if (points.empty()) return 1e9f;
    float d = Length(p - points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
    return d - radius;
}

Bounds Polyline::Box() const { return PointBounds(points, radius); }

Polygon Star(Vector2 centre, float outer, float inner, int points, float rotationDegrees) {
    if (points < 2) throw std::invalid_argument("a star needs at least 2 points");
    Polygon star;
    const float start = -kPi / 2 + rotationDegrees * kPi / 180.0f;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = start + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        star.points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return star;
}

Polygon RegularPolygon(Vector2 centre, float radius, int sides, float rotationDegrees) {
    if (sides < 3) throw std::invalid_argument("a polygon needs at least 3 sides");
    Polygon poly;
    const float start = -kPi / 2 + rotationDegrees * kPi / 180.0f;
    for (int i = 0; i < sides; ++i) {
        const float angle = start + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        poly.points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return poly;
}

}  // namespace art
