/*
 * Paints the crates, grass, tiles and frame that make up the grid, each as a stack of fills and
 * strokes in which later calls cover earlier ones. Where a detail must not spill past the
 * silhouette, it is blended with Atop, which colours only what is already painted. That makes the
 * order binding: an Atop layer needs its base beneath it. Grass takes its irregular look from
 * Scatter, a fixed hash, so the picture is identical on every run.
 */
#include <tuple>
#include <utility>

#include "game/art/ArtPieces.h"
#include "game/art/Compose.h"
#include "game/art/Palette.h"

namespace art::pieces {
namespace {

// Wood darkens and reddens with health, on top of the band count, so tougher boxes read at a glance.
Color Wood(int health) {
    // The default branch serves health 3 and would also take values outside the range.
    switch (health) {
        case 1: return Hex(0xE9B777);
        case 2: return Hex(0xD59A5C);
        default: return Hex(0xBE7F4B);
    }
}

void IronBand(Painter& p, float y) {
    const RoundRect band{{8, y - 6}, {120, y + 6}, 3};
    p.Fill(band, Paint::Linear({0, y - 6}, Hex(0xC9D3E0), {0, y + 6}, Hex(0x8593A8)));
    p.Stroke(band, 2.5f, Paint::Solid(Hex(0x4E5668)));
    // The rivets sit 10 units in from either end of the band, which runs from 8 to 120.
    for (float x : {18.f, 110.f}) {
        p.Fill(Circle{{x, y}, 3.2f}, Paint::Solid(Hex(0x4E5668)));
        p.Fill(Circle{{x - 0.8f, y - 0.8f}, 1.3f}, Paint::Solid(Hex(0xE8EEF6)));
    }
}

// Deterministic scatter of blades; a small hash keeps the pattern irregular but fixed.
float Scatter(int i, int salt) {
    // Unsigned arithmetic wraps by definition, so these multiplications may overflow without harm.
    // The salt gives one index several unrelated values, such as separate offsets for x and y.
    unsigned h = static_cast<unsigned>(i) * 2654435761u + static_cast<unsigned>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The remainder is 0 to 999, so the result runs from 0 to 0.999 and never reaches 1.
    return static_cast<float>(h % 1000u) / 1000.0f;
}

// A tuft of three blades fanning out from one root.
void Tuft(Painter& p, Vector2 root, float height, Color color) {
    // Lean and scale are fractions of the height. For height 10 the tips stand 4.5 left and 7.5
    // up, 0.5 right and 10 up, and 5 right and 7 up.
    for (auto [lean, scale] : {std::pair{-0.45f, 0.75f}, {0.05f, 1.0f}, {0.5f, 0.7f}}) {
        const Vector2 tip{root.x + lean * height, root.y - height * scale};
        const float foot = 1.5f + height * 0.08f;
        p.Fill(Polygon{{{root.x - foot, root.y}, {root.x + foot, root.y}, tip}, 0.6f}, Paint::Solid(color));
    }
}

}  // namespace

void Box(Painter& p, int health) {
    const Color wood = Wood(health);
    const RoundRect outer{{10, 10}, {118, 118}, 14};
    p.Fill(RoundRect{{12, 16}, {116, 124}, 14}, Paint::Solid(WithAlpha(Ink, 0.3f)).Soft(8));
    p.Fill(outer, Paint::Linear({0, 10}, Lighter(wood, 0.2f), {0, 118}, Darker(wood, 0.1f)));
    const RoundRect inner{{24, 24}, {104, 104}, 6};
    p.Fill(inner, Paint::Linear({0, 24}, Darker(wood, 0.22f), {0, 104}, Darker(wood, 0.1f)));
    // Three thin grooves split the inner panel, 24 to 104, into four planks 20 units high.
    for (float y : {44.f, 64.f, 84.f})
        p.Fill(Capsule{{26, y}, {102, y}, 1.0f}, Paint::Solid(Darker(wood, 0.35f)), Blend::Atop);
    const Capsule brace{{30, 98}, {98, 30}, 7};
    p.Fill(brace, Paint::Solid(Lighter(wood, 0.12f)));
    p.Stroke(brace, 2.5f, Paint::Solid(Darker(wood, 0.45f)));
    p.Stroke(inner, 2.5f, Paint::Solid(Darker(wood, 0.45f)));
    p.Stroke(outer, 3.5f, Paint::Solid(Darker(wood, 0.55f)));
    p.Fill(RoundRect{{16, 13}, {112, 18}, 2.5f}, Paint::Solid(WithAlpha(Color::White(), 0.35f)), Blend::Atop);
    // Dividing by one more than the count leaves equal gaps above, between and below the bands:
    // one sits at 64, two at about 42.7 and 85.3, three at 32, 64 and 96. They are drawn last so
    // that they run over the brace and outlines.
    const float spacing = 128.0f / static_cast<float>(health + 1);
    for (int i = 1; i <= health; ++i) IronBand(p, spacing * static_cast<float>(i));
}

void Grass(Painter& p) {
    const RoundRect tile{{2, 2}, {126, 126}, 16};
    p.Fill(tile, Paint::Linear({0, 0}, Hex(0xA9E58A), {0, 128}, Hex(0x76C766)));
    // Tufts on a jittered grid, so they spread evenly without looking planted in rows.
    for (int i = 0; i < 16; ++i) {
        // The remainder picks the column and the integer division the row of a 4 by 4 grid with
        // 28-unit steps. The jitter is at most 7 units sideways and 6 up or down, so roots stay
        // between x 11 and 109 and y 20 and 116, inside the tile.
        const Vector2 root{18 + static_cast<float>(i % 4) * 28 + (Scatter(i, 1) - 0.5f) * 14,
                           26 + static_cast<float>(i / 4) * 28 + (Scatter(i, 2) - 0.5f) * 12};
        // Every third tuft is dark, six of the sixteen. As 3 does not divide the four columns, the
        // dark ones fall on diagonals instead of lining up.
        const Color c = (i % 3 == 0) ? Hex(0x5DAF4F) : Hex(0xC6F0A8);
        Tuft(p, root, 9 + Scatter(i, 3) * 5, c);
    }
    for (int i = 0; i < 3; ++i)
        p.Fill(Circle{{24 + Scatter(i, 5) * 80, 20 + Scatter(i, 6) * 88}, 2.6f}, Paint::Solid(Hex(0xFFF6C2)));
    // Atop keeps the outline within the tile, so its silhouette does not grow.
    p.Stroke(tile, 3.0f, Paint::Solid(Hex(0x5DA84E)), Blend::Atop);
}

void GrassIcon(Painter& p) {
    const Circle disc{{64, 64}, 54};
    p.Fill(disc, Paint::Linear({0, 10}, Hex(0xB4EA93), {0, 118}, Hex(0x6DC15C)));
    p.Stroke(disc, 4.0f, Paint::Solid(Hex(0x4F9A42)));
    p.Fill(Ellipse{{64, 92}, {38, 8}}, Paint::Solid(Hex(0x5DAF4F)));
    // Listed from back to front: the dark tufts first, then the two short pale ones over them.
    for (auto [x, y, h, c] : {std::tuple{40.f, 92.f, 30.f, 0x4F9A42u}, {88.f, 92.f, 28.f, 0x4F9A42u},
                              {64.f, 94.f, 44.f, 0x3F8A34u}, {52.f, 94.f, 24.f, 0xE6FFD4u}, {76.f, 94.f, 26.f, 0xE6FFD4u}})
        Tuft(p, {x, y}, h, Hex(c));
}

void CellTile(Painter& p, bool alternate) {
    const Color base = alternate ? Hex(0xF1E4F2) : Hex(0xFBF5FB);
    const RoundRect tile{{3, 3}, {125, 125}, 18};
    p.Fill(tile, Paint::Linear({0, 3}, Darker(base, 0.05f), {0, 125}, base).WithOpacity(0.92f));
    // A faint inner shadow at the top makes the tile read as a shallow well.
    p.Fill(RoundRect{{3, -6}, {125, 14}, 10}, Paint::Solid(WithAlpha(Ink, 0.07f)).Soft(10), Blend::Atop);
}

void BoardFrame(Painter& p) {
    // Both corner curves end 30 units in, 4 + 26 for the outer edge and 14 + 16 for the well. That
    // is inside the 32-pixel slice border, as this picture is drawn at one unit a pixel, so
    // stretching leaves the corners undistorted. A larger radius or inset here needs a wider
    // border in NineSliceBorder.
    const RoundRect outer{{4, 4}, {92, 92}, 26};
    p.Fill(RoundRect{{4, 8}, {92, 95}, 26}, Paint::Solid(WithAlpha(Ink, 0.25f)).Soft(6));
    p.Fill(outer, Paint::Solid(WithAlpha(Hex(0xFFFFFF), 0.96f)));
    const RoundRect well{{14, 14}, {82, 82}, 16};
    p.Fill(well, Paint::Solid(Hex(0xE9DDF0)), Blend::Over);
    p.Stroke(well, 2.0f, Paint::Solid(Hex(0xCDBBD9)));
    p.Stroke(outer, 2.0f, Paint::Solid(Hex(0xD8C8E2)));
}

}  // namespace art::pieces
