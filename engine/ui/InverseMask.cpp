#include "engine/ui/InverseMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine::ui {
namespace {
// Below this the rect has collapsed to a line or a point and covers nothing.
constexpr float kMinArea = 1e-6f;

Color Texel(const engine::Image& pixels, int x, int y) {
    const Rgba8 p = pixels.GetPixel(std::clamp(x, 0, pixels.Width() - 1), std::clamp(y, 0, pixels.Height() - 1));
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

ImageSampler::ImageSampler(const Image& image) {
    if (const SpritePtr& sprite = image.GetSprite()) _pixels = sprite->GetImage().get();
    const auto* rect = image.Object().GetComponent<RectTransform>();
    if (!rect) return;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    _origin = corners[0].XY();
    _right = corners[3].XY() - _origin;
    _up = corners[1].XY() - _origin;
    _det = _right.x * _up.y - _right.y * _up.x;
}

Color ImageSampler::Sample(Vector2 world) const {
    if (std::fabs(_det) < kMinArea) return Color::Clear();
    const Vector2 d = world - _origin;
    const float u = (d.x * _up.y - d.y * _up.x) / _det;
    const float v = (_right.x * d.y - _right.y * d.x) / _det;
    if (u < 0 || u > 1 || v < 0 || v > 1) return Color::Clear();
    if (!_pixels) return Color::White();
    // Pixel centres sit at half steps; row 0 is the top.
    const float px = u * static_cast<float>(_pixels->Width()) - 0.5f;
    const float py = (1 - v) * static_cast<float>(_pixels->Height()) - 0.5f;
    const int x = static_cast<int>(std::floor(px)), y = static_cast<int>(std::floor(py));
    const float fx = px - static_cast<float>(x), fy = py - static_cast<float>(y);
    const Color top = Mix(Texel(*_pixels, x, y), Texel(*_pixels, x + 1, y), fx);
    const Color bottom = Mix(Texel(*_pixels, x, y + 1), Texel(*_pixels, x + 1, y + 1), fx);
    return Mix(top, bottom, fy);
}

Rect ImageSampler::Bounds() const {
    const Vector2 points[4] = {_origin, _origin + _right, _origin + _up, _origin + _right + _up};
    Vector2 lo = points[0], hi = points[0];
    for (const Vector2& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

const Image* InverseMask::ActiveShape() const {
    if (!Enabled() || !_shape || !_shape->Object().ActiveInHierarchy()) return nullptr;
    return _shape.TryGet();
}

bool InverseMask::HoleContains(Vector2 world) const {
    const Image* shape = ActiveShape();
    return shape && ImageSampler(*shape).Alpha(world) >= HitThreshold;
}

bool InverseMask::LetsThrough(const Graphic& graphic, Vector2 world) {
    const auto* mask = graphic.Object().GetComponent<InverseMask>();
    return mask && mask->HoleContains(world);
}

}  // namespace engine::ui
