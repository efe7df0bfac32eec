#include <cmath>
#include <numbers>

#include "game/art/ArtPieces.h"
#include "game/art/BlockFont.h"
#include "game/art/Compose.h"

namespace art::pieces {
namespace {

const Color kGlyph = Hex(0x5A3350);
constexpr float kPi = std::numbers::pi_v<float>;

Vector2 Polar(Vector2 centre, float radius, float angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

Polygon Gear(Vector2 centre, int teeth, float inner, float outer) {
    Polygon gear{{}, 3};
    const float step = 2 * kPi / static_cast<float>(teeth);
    for (int i = 0; i < teeth; ++i) {
        const float a = step * static_cast<float>(i);
        gear.points.push_back(Polar(centre, inner, a));
        gear.points.push_back(Polar(centre, outer, a + step * 0.18f));
        gear.points.push_back(Polar(centre, outer, a + step * 0.5f));
        gear.points.push_back(Polar(centre, inner, a + step * 0.68f));
    }
    return gear;
}

void Speaker(Painter& p) {
    p.Fill(Polygon{{{20, 50}, {40, 50}, {66, 28}, {66, 100}, {40, 78}, {20, 78}}, 4}, Paint::Solid(kGlyph));
}

// The right-hand part of a ring: the sound waves of the speaker.
void Wave(Painter& p, float radius) {
    const Intersection<Ring, Polygon> arc{Ring{{60, 64}, radius, 8}, Polygon{{{72, 10}, {128, 10}, {128, 118}, {72, 118}}}};
    p.Fill(arc, Paint::Solid(kGlyph));
}

void Arrowhead(Painter& p, Vector2 tip, Vector2 direction) {
    const Vector2 side{-direction.y, direction.x};
    p.Fill(Polygon{{tip, tip - direction * 20 + side * 13, tip - direction * 20 - side * 13}, 2}, Paint::Solid(kGlyph));
}

}  // namespace

void Coin(Painter& p) {
    const Circle coin{{64, 64}, 50};
    p.Fill(Grown<Circle>{coin, 3}, Paint::Solid(Hex(0xB86E12)));
    p.Fill(coin, Paint::Radial({50, 46}, 72, {{0, Hex(0xFFF0A8)}, {0.5f, Hex(0xFFC83A)}, {1, Hex(0xF0A020)}}));
    p.Stroke(Circle{{64, 64}, 39}, 4, Paint::Solid(Hex(0xE59A1C)));
    p.Fill(Star({64, 66}, 24, 10, 5), Paint::Solid(Hex(0xFFF6D0)));
}

void SettingsIcon(Painter& p) {
    p.Fill(Difference<Polygon, Circle>{Gear({64, 64}, 8, 36, 52), Circle{{64, 64}, 15}}, Paint::Solid(kGlyph));
}

void SoundIcon(Painter& p, bool on) {
    Speaker(p);
    if (on) {
        Wave(p, 24);
        Wave(p, 44);
        return;
    }
    p.Fill(Capsule{{80, 48}, {108, 80}, 6}, Paint::Solid(Hex(0xE8596B)));
    p.Fill(Capsule{{80, 80}, {108, 48}, 6}, Paint::Solid(Hex(0xE8596B)));
}

void HapticIcon(Painter& p) {
    const RoundRect phone{{44, 18}, {84, 110}, 10};
    p.Stroke(phone, 8, Paint::Solid(kGlyph));
    p.Fill(Capsule{{58, 98}, {70, 98}, 3}, Paint::Solid(kGlyph));
    for (float dir : {-1.f, 1.f}) {
        const float x = 64 + dir * 36;
        p.Fill(Polyline{{{x, 36}, {x + dir * 8, 48}, {x, 60}, {x + dir * 8, 72}, {x, 84}}, 3.5f}, Paint::Solid(kGlyph));
    }
}

void ShuffleIcon(Painter& p) {
    // Two paths that cross, each ending in an arrow: things swapping places.
    p.Fill(Polyline{{{18, 40}, {44, 40}, {80, 88}, {98, 88}}, 6}, Paint::Solid(kGlyph));
    p.Fill(Polyline{{{18, 88}, {44, 88}, {80, 40}, {98, 40}}, 6}, Paint::Solid(kGlyph));
    Arrowhead(p, {114, 40}, {1, 0});
    Arrowhead(p, {114, 88}, {1, 0});
}

void CloseIcon(Painter& p) {
    p.Fill(Capsule{{36, 36}, {92, 92}, 9}, Paint::Solid(kGlyph));
    p.Fill(Capsule{{36, 92}, {92, 36}, 9}, Paint::Solid(kGlyph));
}

}  // namespace art::pieces
