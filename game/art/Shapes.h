#pragma once
// Shapes as signed distance fields: Distance(p) is negative inside, positive outside, in the same units
// as p. The painter turns the distance into anti-aliased coverage, so every edge is smooth at any scale,
// and outlines, soft shadows and cut-outs come from the same shape by offsetting the distance.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace art {

using engine::Vector2;

struct Bounds {
    float x0, y0, x1, y1;
    Bounds Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    static Bounds Join(Bounds a, Bounds b) {
        return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    }
};

inline float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

inline float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}

struct Circle {
    Vector2 centre;
    float radius;
    float Distance(Vector2 p) const { return Length(p - centre) - radius; }
    Bounds Box() const { return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}; }
};

// Close to the true distance near the edge, which is all anti-aliasing and feathering need.
struct Ellipse {
    Vector2 centre;
    Vector2 radii;
    float Distance(Vector2 p) const;
    Bounds Box() const { return {centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y}; }
};

// An ellipse narrowed towards its top (screen y grows downwards), by `taper` of its width at the top.
struct EggShape {
    Vector2 centre;
    Vector2 radii;
    float taper = 0.2f;
    float Distance(Vector2 p) const;
    Bounds Box() const { return {centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y}; }
};

struct RoundRect {
    Vector2 min, max;
    float radius;
    float Distance(Vector2 p) const;
    Bounds Box() const { return {min.x, min.y, max.x, max.y}; }
};

// A thick line with round caps.
struct Capsule {
    Vector2 a, b;
    float radius;
    float Distance(Vector2 p) const;
    Bounds Box() const {
        return Bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Grown(radius);
    }
};

struct Ring {
    Vector2 centre;
    float radius;  // of the middle of the band
    float width;
    float Distance(Vector2 p) const { return std::abs(Length(p - centre) - radius) - width * 0.5f; }
    Bounds Box() const { return Circle{centre, radius + width * 0.5f}.Box(); }
};

// Any simple polygon, either winding; corners may be rounded by `radius` (the shape grows by it).
struct Polygon {
    std::vector<Vector2> points;
    float radius = 0;
    float Distance(Vector2 p) const;
    Bounds Box() const;
};

// A thick polyline with round joins and caps.
struct Polyline {
    std::vector<Vector2> points;
    float radius;
    float Distance(Vector2 p) const;
    Bounds Box() const;
};

// The shape's edge moved outwards by `by` (inwards when negative): outlines and insets.
template <class S>
struct Grown {
    S shape;
    float by;
    float Distance(Vector2 p) const { return shape.Distance(p) - by; }
    Bounds Box() const { return shape.Box().Grown(std::max(by, 0.0f)); }
};

// The part of A inside B.
template <class A, class B>
struct Intersection {
    A a;
    B b;
    float Distance(Vector2 p) const { return std::max(a.Distance(p), b.Distance(p)); }
    Bounds Box() const {
        const Bounds x = a.Box(), y = b.Box();
        return {std::max(x.x0, y.x0), std::max(x.y0, y.y0), std::min(x.x1, y.x1), std::min(x.y1, y.y1)};
    }
};

// The part of A outside B.
template <class A, class B>
struct Difference {
    A a;
    B b;
    float Distance(Vector2 p) const { return std::max(a.Distance(p), -b.Distance(p)); }
    Bounds Box() const { return a.Box(); }
};

template <class A, class B>
struct Union {
    A a;
    B b;
    float Distance(Vector2 p) const { return std::min(a.Distance(p), b.Distance(p)); }
    Bounds Box() const { return Bounds::Join(a.Box(), b.Box()); }
};

inline float Ellipse::Distance(Vector2 p) const {
    const Vector2 d = p - centre;
    const float k0 = Length({d.x / radii.x, d.y / radii.y});
    const float k1 = Length({d.x / (radii.x * radii.x), d.y / (radii.y * radii.y)});
    if (k1 <= 1e-9f) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1.0f) / k1;
}

inline float EggShape::Distance(Vector2 p) const {
    // Narrow the width with height, then measure against the plain ellipse of that width.
    const float t = std::clamp((p.y - centre.y) / radii.y, -1.0f, 1.0f);
    const float widthScale = 1.0f - taper * 0.5f * (1.0f - t);
    const Ellipse e{{centre.x, centre.y}, {radii.x * widthScale, radii.y}};
    return e.Distance(p);
}

inline float RoundRect::Distance(Vector2 p) const {
    const Vector2 c = (min + max) * 0.5f;
    const Vector2 half = (max - min) * 0.5f;
    const float r = std::min({radius, half.x, half.y});
    const float qx = std::abs(p.x - c.x) - half.x + r;
    const float qy = std::abs(p.y - c.y) - half.y + r;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

inline float Capsule::Distance(Vector2 p) const { return SegmentDistance(p, a, b) - radius; }

inline float Polygon::Distance(Vector2 p) const {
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

// A regular star with `points` tips, the first pointing up.
Polygon Star(Vector2 centre, float outer, float inner, int points, float rotationDegrees = 0);
// A regular polygon with `sides` corners, the first pointing up.
Polygon RegularPolygon(Vector2 centre, float radius, int sides, float rotationDegrees = 0);

}  // namespace art
