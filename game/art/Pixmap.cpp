#include "game/art/Pixmap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Errors.h"

namespace art {
namespace {
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Pixmap::Pixmap(int width, int height) : _width(width), _height(height) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
        throw std::invalid_argument("Pixmap size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is outside 1.." + std::to_string(MaxSide));
    _pixels.resize(static_cast<std::size_t>(width) * height);
}

void Pixmap::Check(int x, int y) const {
    if (x < 0 || x >= _width) throw engine::RangeError("pixmap x", x, _width);
    if (y < 0 || y >= _height) throw engine::RangeError("pixmap y", y, _height);
}

Premul& Pixmap::At(int x, int y) {
    Check(x, y);
    return Raw(x, y);
}

const Premul& Pixmap::At(int x, int y) const {
    Check(x, y);
    return Raw(x, y);
}

engine::Color Pixmap::ColorAt(int x, int y) const {
    const Premul& p = At(x, y);
    if (p.a <= 1e-6f) return engine::Color::Clear();
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

std::vector<std::uint8_t> Pixmap::ToRgba8() const {
    std::vector<std::uint8_t> bytes(_pixels.size() * 4);
    for (std::size_t i = 0; i < _pixels.size(); ++i) {
        const Premul& p = _pixels[i];
        const float inv = p.a > 1e-6f ? 1.0f / p.a : 0.0f;
        bytes[i * 4 + 0] = ToByte(p.r * inv);
        bytes[i * 4 + 1] = ToByte(p.g * inv);
        bytes[i * 4 + 2] = ToByte(p.b * inv);
        bytes[i * 4 + 3] = ToByte(p.a);
    }
    return bytes;
}

Pixmap Pixmap::RotatedClockwise() const {
    Pixmap out(_height, _width);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) out.Raw(_height - 1 - y, x) = Raw(x, y);
    return out;
}

}  // namespace art
