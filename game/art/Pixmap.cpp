#include "game/art/Pixmap.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace art {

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
    WriteRgba8(bytes.data());
    return bytes;
}

namespace {

// Straight-alpha bytes of one premultiplied pixel. Pixels too faint to show come out as clear black
// rather than as noise divided up.
#if defined(__SSE2__)
void ToStraightBytes(const Premul& p, std::uint8_t* out) {
    const __m128 v = _mm_loadu_ps(&p.r);
    const __m128 a = _mm_min_ps(_mm_max_ps(_mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3)), _mm_setzero_ps()), _mm_set1_ps(1));
    const __m128 visible = _mm_cmpge_ps(a, _mm_set1_ps(0.5f / 255.0f));
    const __m128 scale = _mm_and_ps(visible, _mm_div_ps(_mm_set1_ps(255), _mm_max_ps(a, _mm_set1_ps(1e-6f))));
    // Colour lanes divided by alpha, the alpha lane itself scaled to 0..255.
    const __m128 alphaLane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
    const __m128 scaled = _mm_or_ps(_mm_andnot_ps(alphaLane, _mm_mul_ps(v, scale)),
                                    _mm_and_ps(alphaLane, _mm_mul_ps(a, _mm_set1_ps(255))));
    const __m128 clamped = _mm_min_ps(_mm_max_ps(_mm_add_ps(scaled, _mm_set1_ps(0.5f)), _mm_setzero_ps()), _mm_set1_ps(255));
    const __m128i ints = _mm_cvttps_epi32(clamped);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(ints, ints), _mm_setzero_si128());
    const int packed = _mm_cvtsi128_si32(bytes);
    std::memcpy(out, &packed, 4);
}
#else
void ToStraightBytes(const Premul& p, std::uint8_t* out) {
    const float a = std::clamp(p.a, 0.0f, 1.0f);
    const float s = a >= 0.5f / 255.0f ? 255.0f / a : 0.0f;
    out[0] = static_cast<std::uint8_t>(std::clamp(p.r * s + 0.5f, 0.0f, 255.0f));
    out[1] = static_cast<std::uint8_t>(std::clamp(p.g * s + 0.5f, 0.0f, 255.0f));
    out[2] = static_cast<std::uint8_t>(std::clamp(p.b * s + 0.5f, 0.0f, 255.0f));
    out[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
}
#endif

}  // namespace

void Pixmap::WriteRgba8(std::uint8_t* out) const {
    for (const Premul& p : _pixels) {
        ToStraightBytes(p, out);
        out += 4;
    }
}

Pixmap Pixmap::Downscaled(int width, int height) const {
    Pixmap out(width, height);
    // Each target pixel averages the source area it covers (a box filter), in premultiplied colour.
    const float sx = static_cast<float>(_width) / static_cast<float>(width);
    const float sy = static_cast<float>(_height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        const float y0 = static_cast<float>(y) * sy, y1 = y0 + sy;
        for (int x = 0; x < width; ++x) {
            const float x0 = static_cast<float>(x) * sx, x1 = x0 + sx;
            Premul sum{};
            float weight = 0;
            for (int v = static_cast<int>(y0); v < std::min(_height, static_cast<int>(std::ceil(y1))); ++v) {
                const float wy = std::min(y1, static_cast<float>(v + 1)) - std::max(y0, static_cast<float>(v));
                for (int u = static_cast<int>(x0); u < std::min(_width, static_cast<int>(std::ceil(x1))); ++u) {
                    const float w = wy * (std::min(x1, static_cast<float>(u + 1)) - std::max(x0, static_cast<float>(u)));
                    const Premul& p = Raw(u, v);
                    sum = {sum.r + p.r * w, sum.g + p.g * w, sum.b + p.b * w, sum.a + p.a * w};
                    weight += w;
                }
            }
            const float inv = weight > 0 ? 1.0f / weight : 0.0f;
            out.Raw(x, y) = {sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv};
        }
    }
    return out;
}

engine::ImagePtr MadeImage(int width, int height, std::function<Pixmap()> make) {
    return engine::Image::Made(width, height, [width, height, make = std::move(make)](std::uint8_t* out) {
        const Pixmap pixmap = make();
        if (pixmap.Width() != width || pixmap.Height() != height) {
            engine::Log::Error("A picture drawn " + std::to_string(pixmap.Width()) + " x " +
                               std::to_string(pixmap.Height()) + " was meant to be " + std::to_string(width) + " x " +
                               std::to_string(height) + "; it is left clear.");
            return;
        }
        pixmap.WriteRgba8(out);
    });
}

Pixmap Pixmap::RotatedClockwise() const {
    Pixmap out(_height, _width);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) out.Raw(_height - 1 - y, x) = Raw(x, y);
    return out;
}

}  // namespace art
