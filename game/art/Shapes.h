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

// A regular star with `points` tips, the first pointing up.
Polygon Star(Vector2 centre, float outer, float inner, int points, float rotationDegrees = 0);
// A regular polygon with `sides` corners, the first pointing up.
Polygon RegularPolygon(Vector2 centre, float radius, int sides, float rotationDegrees = 0);

}  // namespace art
