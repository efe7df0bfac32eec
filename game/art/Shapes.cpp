#include "game/art/Shapes.h"

#include <numbers>
#include <stdexcept>

namespace art {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}

Bounds PointBounds(const std::vector<Vector2>& points, float grow) {
    if (points.empty()) return {0, 0, 0, 0};
    Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vector2 q : points) b = Bounds::Join(b, {q.x, q.y, q.x, q.y});
    return b.Grown(grow);
}
}  // namespace

float Ellipse::Distance(Vector2 p) const {
    const Vector2 d = p - centre;
    const float k0 = Length({d.x / radii.x, d.y / radii.y});
    const float k1 = Length({d.x / (radii.x * radii.x), d.y / (radii.y * radii.y)});
    if (k1 <= 1e-9f) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1.0f) / k1;
}

float EggShape::Distance(Vector2 p) const {
    // Narrow the width with height, then measure against the plain ellipse of that width.
    const float t = std::clamp((p.y - centre.y) / radii.y, -1.0f, 1.0f);
    const float widthScale = 1.0f - taper * 0.5f * (1.0f - t);
    const Ellipse e{{centre.x, centre.y}, {radii.x * widthScale, radii.y}};
    return e.Distance(p);
}

float RoundRect::Distance(Vector2 p) const {
    const Vector2 c = (min + max) * 0.5f;
    const Vector2 half = (max - min) * 0.5f;
    const float r = std::min({radius, half.x, half.y});
    const float qx = std::abs(p.x - c.x) - half.x + r;
    const float qy = std::abs(p.y - c.y) - half.y + r;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float Capsule::Distance(Vector2 p) const { return SegmentDistance(p, a, b) - radius; }

float Polygon::Distance(Vector2 p) const {
    const std::size_t n = points.size();
    if (n < 3) return 1e9f;
    float d = Dot(p - points[0], p - points[0]);
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 e = points[j] - points[i], w = p - points[i];
        const float len2 = Dot(e, e);
        const float h = len2 > 0 ? std::clamp(Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
        const Vector2 b = w - e * h;
        d = std::min(d, Dot(b, b));
        // Even-odd crossing test along +x.
        const bool c1 = p.y >= points[i].y, c2 = p.y < points[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return (inside ? -std::sqrt(d) : std::sqrt(d)) - radius;
}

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
