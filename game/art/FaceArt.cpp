// The lose screen's three faces: worried, sad with a tear, and dizzy. Each is a round yellow face; only
// the brows, eyes and mouth tell them apart, so each caption gets a face of its own.
#include <cmath>
#include <numbers>

#include "game/art/ArtPieces.h"
#include "game/art/Compose.h"
#include "game/art/Palette.h"

namespace art::pieces {
namespace {

const Color kFeature = Hex(0x5A3350);
constexpr float kPi = std::numbers::pi_v<float>;

// Points along a circle's arc from angle `from` to `to` (radians, y down, so positive angles turn
// clockwise on screen).
Polyline Arc(Vector2 centre, float radius, float from, float to, float width) {
    Polyline line{{}, width * 0.5f};
    constexpr int kSteps = 12;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / kSteps;
        line.points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return line;
}

void Head(Painter& p) {
    const Circle head{{64, 66}, 54};
    p.Fill(Circle{{64, 72}, 54}, Paint::Solid(WithAlpha(Ink, 0.25f)).Soft(8));
    p.Fill(Grown<Circle>{head, 3}, Paint::Solid(Hex(0xC98A1C)));
    p.Fill(head, Paint::Radial({50, 46}, 78, {{0, Hex(0xFFF2A6)}, {0.55f, Hex(0xFFD54A)}, {1, Hex(0xF5B22E)}}));
    p.Fill(Ellipse{{46, 36}, {14, 8}}, Paint::Solid(WithAlpha(Color::White(), 0.6f)).Soft(5), Blend::Atop);
}

void Line(Painter& p, Vector2 a, Vector2 b, float width) { p.Fill(Capsule{a, b, width * 0.5f}, Paint::Solid(kFeature)); }

void Worried(Painter& p) {
    // Brows raised high, wide eyes, a wobbling mouth and a drop of sweat.
    Line(p, {34, 32}, {54, 30}, 6);
    Line(p, {74, 30}, {94, 32}, 6);
    p.Fill(Ellipse{{45, 56}, {7, 10}}, Paint::Solid(kFeature));
    p.Fill(Ellipse{{83, 56}, {7, 10}}, Paint::Solid(kFeature));
    p.Fill(Polyline{{{40, 92}, {50, 86}, {59, 92}, {69, 86}, {78, 92}, {88, 86}}, 3}, Paint::Solid(kFeature));
    const Vector2 drop{102, 46};
    p.Fill(Polygon{{{drop.x, drop.y - 14}, {drop.x - 7, drop.y}, {drop.x + 7, drop.y}}, 1}, Paint::Solid(Hex(0x7CC4F5)));
    p.Fill(Circle{drop, 7}, Paint::Solid(Hex(0x7CC4F5)));
}

void Sad(Painter& p) {
    // Brows lifted at the middle, closed eyes, a frown and a tear.
    Line(p, {30, 42}, {50, 34}, 6);
    Line(p, {78, 34}, {98, 42}, 6);
    p.Fill(Arc({45, 50}, 10, 0.15f * kPi, 0.85f * kPi, 5), Paint::Solid(kFeature));
    p.Fill(Arc({83, 50}, 10, 0.15f * kPi, 0.85f * kPi, 5), Paint::Solid(kFeature));
    p.Fill(Arc({64, 112}, 26, -0.8f * kPi, -0.2f * kPi, 6), Paint::Solid(kFeature));
    const Vector2 tear{40, 76};
    p.Fill(Polygon{{{tear.x, tear.y - 13}, {tear.x - 6, tear.y}, {tear.x + 6, tear.y}}, 1}, Paint::Solid(Hex(0x7CC4F5)));
    p.Fill(Circle{tear, 6}, Paint::Solid(Hex(0x7CC4F5)));
}

void Dizzy(Painter& p) {
    // Crossed-out eyes and a round open mouth.
    for (const float x : {45.f, 83.f}) {
        Line(p, {x - 9, 45}, {x + 9, 63}, 6);
        Line(p, {x - 9, 63}, {x + 9, 45}, 6);
    }
    p.Fill(Ellipse{{64, 92}, {11, 13}}, Paint::Solid(kFeature));
    p.Fill(Ellipse{{64, 97}, {6, 5}}, Paint::Solid(Hex(0xE46F7E)));
}

}  // namespace

void LoseFace(Painter& p, int mood) {
    Head(p);
    if (mood == 0)
        Worried(p);
    else if (mood == 1)
        Sad(p);
    else
        Dizzy(p);
}

}  // namespace art::pieces
