#include "game/art/ArtPieces.h"
#include "game/art/ArtSet.h"
#include "game/art/Compose.h"
#include "game/art/Palette.h"

namespace art::pieces {
namespace {
const Color kOutline = Hex(0x5A3350);
}  // namespace

void Tick(Painter& p) {
    const Circle disc{{64, 64}, 54};
    p.Fill(Grown<Circle>{disc, 4}, Paint::Solid(Color::White()));
    p.Fill(disc, Paint::Linear({0, 10}, Hex(0x8BE08F), {0, 118}, Hex(0x45B45A)));
    const Polyline check{{{38, 66}, {56, 84}, {90, 46}}, 9};
    p.Fill(Grown<Polyline>{check, 3}, Paint::Solid(Hex(0x2F8A45)));
    p.Fill(check, Paint::Solid(Color::White()));
}

void Panel(Painter& p) {
    p.Fill(RoundRect{{8, 14}, {120, 126}, 36}, Paint::Solid(WithAlpha(Ink, 0.3f)).Soft(10));
    const RoundRect body{{8, 6}, {120, 120}, 36};
    p.Fill(body, Paint::Linear({0, 6}, Hex(0xFFFFFF), {0, 120}, Hex(0xFBEFF7)));
    p.Stroke(Grown<RoundRect>{body, -6}, 2.0f, Paint::Solid(Hex(0xEFDCEB)));
}

void Button(Painter& p, Color base) {
    p.Fill(RoundRect{{4, 12}, {124, 94}, 32}, Paint::Solid(Darker(base, 0.3f)));
    const RoundRect face{{4, 4}, {124, 84}, 32};
    p.Fill(face, Paint::Linear({0, 4}, Lighter(base, 0.25f), {0, 84}, base));
    p.Fill(RoundRect{{18, 10}, {110, 34}, 12}, Paint::Solid(WithAlpha(Color::White(), 0.35f)), Blend::Atop);
    p.Stroke(face, 2.0f, Paint::Solid(Darker(base, 0.35f)));
}

void Frame(Painter& p) {
    const RoundRect outer{{3, 3}, {93, 93}, 24};
    p.Fill(outer, Paint::Solid(WithAlpha(Hex(0x5A3350), 0.28f)));
    p.Stroke(Grown<RoundRect>{outer, -3}, 5.0f, Paint::Solid(Color::White()));
}

void Round(Painter& p) {
    p.Fill(Circle{{64, 70}, 54}, Paint::Solid(WithAlpha(Ink, 0.3f)).Soft(8));
    const Circle disc{{64, 62}, 54};
    p.Fill(disc, Paint::Linear({0, 8}, Color::White(), {0, 116}, Hex(0xF1E2F0)));
    p.Stroke(Grown<Circle>{disc, -6}, 2.0f, Paint::Solid(Hex(0xE6D2E4)));
}

void WinStar(Painter& p, bool earned) {
    const Polygon star = Star({64, 68}, 58, 26, 5);
    const Polygon rounded{star.points, 5};
    p.Fill(Grown<Polygon>{rounded, 4}, Paint::Solid(earned ? Hex(0xC7771A) : Hex(0x9C8FA6)));
    const Paint fill = earned ? Paint::Radial({54, 48}, 70, {{0, Hex(0xFFF4B8)}, {0.5f, Hex(0xFFCA3A)}, {1, Hex(0xF29B1E)}})
                              : Paint::Linear({0, 10}, Hex(0xE3DCE8), {0, 126}, Hex(0xC4B9CC));
    p.Fill(rounded, fill);
    p.Fill(Ellipse{{48, 44}, {10, 7}}, Paint::Solid(WithAlpha(Color::White(), earned ? 0.8f : 0.5f)).Soft(4),
           Blend::Atop);
}

void Hand(Painter& p) {
    // A white glove with the index finger up: the tip sits at HandTip.
    const float tipX = HandTip.x, tipY = HandTip.y;
    const auto hand = Unite(Capsule{{tipX, tipY + 11}, {tipX, 66}, 11}, RoundRect{{36, 56}, {96, 112}, 20},
                            Capsule{{66, 66}, {88, 66}, 10}, Capsule{{68, 82}, {92, 82}, 10},
                            Capsule{{68, 98}, {88, 98}, 9}, Capsule{{42, 92}, {24, 72}, 10});
    p.Fill(Grown<decltype(hand)>{hand, 8}, Paint::Solid(WithAlpha(Ink, 0.25f)).Soft(8));
    p.Fill(Grown<decltype(hand)>{hand, 4}, Paint::Solid(kOutline));
    p.Fill(hand, Paint::Linear({0, 0}, Color::White(), {0, 120}, Hex(0xEDE3F0)));
    for (float y : {74.f, 90.f}) p.Fill(Capsule{{70, y}, {86, y}, 1.3f}, Paint::Solid(Hex(0xB9A7C2)), Blend::Atop);
    const RoundRect cuff{{38, 106}, {94, 124}, 7};
    p.Fill(Grown<RoundRect>{cuff, 4}, Paint::Solid(kOutline));
    p.Fill(cuff, Paint::Linear({0, 106}, Hex(0x8FC8F7), {0, 124}, Hex(0x5FA6E8)));
}

void Dot(Painter& p) {
    p.Fill(Circle{{16, 16}, 13}, Paint::Radial({16, 16}, 14, {{0, Color::White()}, {0.7f, Color::White()},
                                                            {1, WithAlpha(Color::White(), 0.6f)}}).Soft(3));
}

void Glow(Painter& p) {
    p.Fill(Circle{{64, 64}, 64}, Paint::Radial({64, 64}, 64, {{0, Color::White()}, {0.35f, WithAlpha(Color::White(), 0.55f)},
                                                            {1, WithAlpha(Color::White(), 0)}}));
}

void Sparkle(Painter& p) {
    p.Fill(Star({64, 64}, 60, 12, 4), Paint::Solid(Color::White()).Soft(3));
    p.Fill(Circle{{64, 64}, 22}, Paint::Radial({64, 64}, 22, Color::White(), WithAlpha(Color::White(), 0)));
}

}  // namespace art::pieces
