#include <string>
#include <tuple>

#include "game/art/ArtPieces.h"
#include "game/art/BlockFont.h"
#include "game/art/Compose.h"
#include "game/art/Palette.h"

namespace art::pieces {
namespace {

const EggShape kEgg{{64, 68}, {43, 54}, 0.24f};

// Shell with its own shading; marks are added on top by the callers.
void Shell(Painter& p, Color base, const Paint& fill) {
    p.Fill(kEgg, fill);
    // Darker rim low on the right, where the light does not reach.
    p.Fill(kEgg, Paint::Radial({46, 40}, 92, {{0.55f, WithAlpha(Darker(base, 0.3f), 0)},
                                             {1.0f, WithAlpha(Darker(base, 0.3f), 0.55f)}}),
           Blend::Atop);
    // Freckles stay small and pale so they decorate without competing with the number.
    for (auto [x, y, r] : {std::tuple{34.f, 96.f, 5.f}, {94.f, 88.f, 4.f}, {86.f, 40.f, 3.5f}, {30.f, 62.f, 3.f},
                           {74.f, 110.f, 3.5f}})
        p.Fill(Circle{{x, y}, r}, Paint::Solid(WithAlpha(Lighter(base, 0.55f), 0.55f)), Blend::Atop);
    p.Stroke(kEgg, 3.0f, Paint::Solid(Darker(base, 0.42f)));
    p.Fill(Ellipse{{46, 42}, {10, 16}}, Paint::Solid(WithAlpha(Color::White(), 0.6f)).Soft(5), Blend::Atop);
}

Paint ShellPaint(Color base) {
    return Paint::Radial({48, 40}, 84, {{0, Lighter(base, 0.5f)}, {0.45f, base}, {1, Darker(base, 0.12f)}});
}

// A mark in white with an outline of the shell's own dark tone.
template <class S>
void Mark(Painter& p, const S& shape, Color base) {
    const SampledShape mark(p, shape, 12);
    p.Fill(Grown<SampledShape>{mark, 6.0f}, Paint::Solid(WithAlpha(Darker(base, 0.5f), 0.35f)).Soft(4));
    p.Fill(Grown<SampledShape>{mark, 4.5f}, Paint::Solid(Darker(base, 0.5f)));
    p.Fill(mark, Paint::Linear({0, 46}, Color::White(), {0, 100}, Hex(0xF4F0FF)));
}

// The opening line of a cracked shell.
std::vector<Vector2> CrackLine() {
    std::vector<Vector2> line;
    const float xs[] = {10, 24, 34, 46, 56, 68, 78, 90, 102, 118};
    for (int i = 0; i < 10; ++i) line.push_back({xs[i], (i % 2 == 0) ? 56.f : 68.f});
    return line;
}

Polygon Below(const std::vector<Vector2>& line) {
    Polygon region{line};
    region.points.push_back({128, 128});
    region.points.push_back({0, 128});
    return region;
}

Polygon Above(const std::vector<Vector2>& line) {
    Polygon region{line};
    region.points.push_back({128, 0});
    region.points.push_back({0, 0});
    return region;
}

const Color kCrackedBase = Hex(0xFFF9F0);

}  // namespace

void Egg(Painter& p, int level) {
    const Color base = EggColor(level);
    Shell(p, base, ShellPaint(base));
    Mark(p, TextShape(std::to_string(level + 1), {64, 74}, 46), base);
}

void GoldEgg(Painter& p) {
    const Color base = EggColor(5);
    Shell(p, base, Paint::Radial({48, 40}, 84, {{0, Hex(0xFFF4B8)}, {0.4f, base}, {1, Hex(0xE89A1E)}}));
    Mark(p, Star({64, 76}, 27, 12, 5), Hex(0xD98A12));
    for (auto [x, y, r] : {std::tuple{96.f, 34.f, 9.f}, {28.f, 84.f, 6.f}})
        p.Fill(Star({x, y}, r, r * 0.3f, 4), Paint::Solid(Color::White()));
}

void AnyEgg(Painter& p) {
    const Color base = Hex(0xC9B6F2);
    Shell(p, base, Paint::Rainbow({64, 68}, 0.42f, 1.0f, 200));
    Mark(p, TextShape("?", {64, 74}, 46), Hex(0x8E7BC2));
}

void EggShadow(Painter& p) {
    p.Fill(Ellipse{{64, 118}, {38, 8}}, Paint::Solid(WithAlpha(Ink, 0.32f)).Soft(10));
}

void CrackedEgg(Painter& p) {
    const auto line = CrackLine();
    const Intersection<EggShape, Polygon> lower{kEgg, Below(line)};
    p.Fill(lower, Paint::Radial({50, 80}, 80, {{0, Color::White()}, {0.5f, kCrackedBase}, {1, Hex(0xE2D8CC)}}));
    // The inside of the shell shows through the opening.
    p.Fill(Ellipse{{64, 64}, {38, 9}}, Paint::Solid(Hex(0xE8DCCB)), Blend::Atop);
    p.Fill(Ellipse{{64, 66}, {30, 6}}, Paint::Solid(Hex(0xD9CAB5)), Blend::Atop);
    p.Stroke(lower, 3.0f, Paint::Solid(Hex(0xB9A996)));
}

void CrackedEggLid(Painter& p) {
    const auto line = CrackLine();
    const Intersection<EggShape, Polygon> upper{kEgg, Above(line)};
    p.Fill(upper, Paint::Radial({48, 38}, 70, {{0, Color::White()}, {0.6f, kCrackedBase}, {1, Hex(0xE2D8CC)}}));
    p.Fill(Ellipse{{46, 40}, {9, 13}}, Paint::Solid(WithAlpha(Color::White(), 0.7f)).Soft(4), Blend::Atop);
    p.Stroke(upper, 3.0f, Paint::Solid(Hex(0xB9A996)));
}

}  // namespace art::pieces
