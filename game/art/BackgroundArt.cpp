/*
 * Paints the four level backdrops, picked by index in Background. Each scene first covers the
 * whole canvas with a sky gradient and then lays shapes over it from far to near, so the order of
 * calls decides what hides what. The helpers work in design units, with y growing downwards from
 * the top edge.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>

#include "game/art/ArtPieces.h"
#include "game/art/Compose.h"

namespace art::pieces {
namespace {

// The height follows from the picture size: 480 pixels at 270 / 360 = 0.75 pixels a unit is 640
// units.
constexpr float kWidth = 360, kHeight = 640;

void Sky(Painter& p, unsigned top, unsigned bottom) {
    p.FillAll(Paint::Linear({0, 0}, Hex(top), {0, kHeight}, Hex(bottom)));
}

void Cloud(Painter& p, float x, float y, float size, float alpha) {
    // The parts are united before filling because the cloud is translucent; filled one by one,
    // their overlaps would show up as denser patches. All offsets scale with size: at x 90 and
    // size 30 the flat base runs from 45 to 138.
    const auto cloud = Unite(Circle{{x, y}, size}, Circle{{x + size * 0.9f, y + size * 0.25f}, size * 0.75f},
                             Circle{{x - size * 0.9f, y + size * 0.3f}, size * 0.65f},
                             RoundRect{{x - size * 1.5f, y}, {x + size * 1.6f, y + size * 0.95f}, size * 0.45f});
    p.Fill(cloud, Paint::Solid(WithAlpha(Color::White(), alpha)).Soft(3));
}

void Hill(Painter& p, float x, float y, float rx, float ry, unsigned top, unsigned bottom) {
    // The gradient spans just the upper half of the ellipse. The hills are centred below the
    // canvas edge at 640, so the lower half is out of sight: centre 660 with ry 150 puts the crest
    // at 510.
    p.Fill(Ellipse{{x, y}, {rx, ry}}, Paint::Linear({0, y - ry}, Hex(top), {0, y}, Hex(bottom)));
}

// Everything below a gentle sine: a band of water.
struct WaveBand {
    float y, amplitude, phase;
    // One and a half full waves across the canvas, in radians per unit.
    static constexpr float kFrequency = 6.2832f * 1.5f / kWidth;
    float Distance(Vector2 p) const {
        const float top = y + amplitude * std::sin(p.x * kFrequency + phase);
        const float slope = amplitude * kFrequency * std::cos(p.x * kFrequency + phase);
        // The vertical gap is divided by the curve's steepness to approximate the true distance to
        // the edge, which keeps the edge equally sharp on slopes and crests. It is positive above
        // the water and negative inside. For y 470, amplitude 10 and phase 0, a point 10 units
        // above the surface at x 0 has slope 0.262 and gives about 9.7.
        return (top - p.y) / std::sqrt(1 + slope * slope);
    }
    // Starts at the highest possible crest and reaches 4 units past the sides and bottom, so the
    // box does not cut into visible water.
    Bounds Box() const { return {-4, y - amplitude, kWidth + 4, kHeight + 4}; }
};

void Wave(Painter& p, float y, float amplitude, float phase, unsigned color) {
    p.Fill(WaveBand{y, amplitude, phase}, Paint::Solid(Hex(color)));
}

void Bubbles(Painter& p, unsigned color) {
    for (auto [x, y, r, a] : {std::tuple{60.f, 120.f, 46.f, 0.35f}, {300.f, 80.f, 30.f, 0.3f}, {280.f, 300.f, 64.f, 0.22f},
                              {40.f, 420.f, 38.f, 0.28f}, {190.f, 560.f, 80.f, 0.2f}, {330.f, 520.f, 24.f, 0.35f},
                              {150.f, 250.f, 18.f, 0.4f}})
        p.Fill(Circle{{x, y}, r}, Paint::Solid(Hex(color, a)).Soft(r * 0.3f));
}

void Meadow(Painter& p) {
    Sky(p, 0xBFE3FF, 0xFFEAF3);
    p.Fill(Circle{{290, 96}, 40}, Paint::Radial({290, 96}, 70, {{0, Hex(0xFFF6C8)}, {0.55f, Hex(0xFFE58F)},
                                                              {1, Hex(0xFFE58F, 0)}}));
    Cloud(p, 90, 130, 30, 0.85f);
    Cloud(p, 250, 220, 22, 0.7f);
    Hill(p, 60, 660, 230, 150, 0xB9EBC2, 0x8DD6A0);
    Hill(p, 320, 680, 240, 130, 0xA6E3B3, 0x7CCB92);
}

void Dusk(Painter& p) {
    Sky(p, 0xB9A8EE, 0xFFD3E4);
    p.Fill(Circle{{90, 110}, 34}, Paint::Solid(Hex(0xFFF7E6)));
    // A disc close to the sky's colour, shifted up and to the right, covers most of the moon and
    // leaves a crescent at the lower left.
    p.Fill(Circle{{104, 100}, 30}, Paint::Solid(Hex(0xC4B3F0)), Blend::Atop);
    for (auto [x, y, r] : {std::tuple{200.f, 60.f, 5.f}, {310.f, 140.f, 4.f}, {250.f, 200.f, 3.f}, {40.f, 250.f, 3.5f},
                           {150.f, 180.f, 2.5f}, {330.f, 40.f, 3.f}})
        p.Fill(Star({x, y}, r * 2, r * 0.6f, 4), Paint::Solid(WithAlpha(Color::White(), 0.9f)));
    Hill(p, 300, 670, 240, 170, 0xD1B3EA, 0xAB8FD8);
    Hill(p, 40, 690, 220, 140, 0xC2A2E2, 0x9D80CF);
}

void Shore(Painter& p) {
    Sky(p, 0xFFE0C4, 0xFFF6E6);
    p.Fill(Circle{{180, 170}, 70}, Paint::Radial({180, 170}, 110, {{0, Hex(0xFFD08A)}, {0.6f, Hex(0xFFC07A)},
                                                                 {1, Hex(0xFFC07A, 0)}}));
    Cloud(p, 70, 90, 20, 0.7f);
    // Each band fills everything down to the bottom, so the bands must be painted from the highest
    // to the lowest; in reverse, the first would bury the others.
    Wave(p, 470, 10, 0.0f, 0x9EDBE0);
    Wave(p, 520, 12, 1.7f, 0x7FCCD6);
    Wave(p, 580, 9, 3.4f, 0x66BCCB);
}

void Bokeh(Painter& p) {
    Sky(p, 0xC6F1DE, 0xE6F4FF);
    Bubbles(p, 0xFFFFFF);
}

}  // namespace

void Background(Painter& p, int index) {
    switch (index) {
        case 0: return Meadow(p);
        case 1: return Dusk(p);
        case 2: return Shore(p);
        case 3: return Bokeh(p);
        default: throw std::out_of_range("no background " + std::to_string(index));
    }
}

}  // namespace art::pieces
