/*
 * Paints the boosters: the rocket pair, the dynamite, the helicopter with its separate rotor, and
 * the rainbow ball. Many parts are filled twice, first enlarged in kOutline and then at their own
 * size, so that a dark rim shows around them; swapping the two would hide the part. Parts further
 * back are drawn first. The helicopter's mast is placed from HelicopterRotorHub, the same constant
 * that says where the rotor spins, so body and rotor stay aligned when it changes.
 */
#include <tuple>

#include "game/art/ArtPieces.h"
#include "game/art/ArtSet.h"
#include "game/art/BlockFont.h"
#include "game/art/Compose.h"
#include "game/art/Palette.h"

namespace art::pieces {
namespace {

const Color kOutline = Hex(0x5A3350);

// One rocket of the pair pointing right (dir 1) or left (dir -1), its tail near the centre.
void Rocket(Painter& p, float dir) {
    // Maps the rocket's own coordinates, with x running from tail to nose, onto the canvas,
    // mirrored by dir and held 4 units off the centre. The nose at x 58 lands on 126 for dir 1 and
    // on 2 for dir -1.
    auto at = [dir](float x, float y) { return Vector2{64 + dir * (x + 4), y}; };
    const Polygon finTop{{at(2, 54), at(16, 54), at(6, 38), at(0, 39)}, 2.5f};
    const Polygon finBottom{{at(2, 74), at(16, 74), at(6, 90), at(0, 89)}, 2.5f};
    for (const Polygon& fin : {finTop, finBottom}) {
        p.Fill(Grown<Polygon>{fin, 3}, Paint::Solid(kOutline));
        p.Fill(fin, Paint::Linear({0, 34}, Hex(0x9CD3FF), {0, 94}, Hex(0x5FA6E8)));
    }
    // Barrel and nose cone are united before being outlined, so no dark line runs across the place
    // where they meet.
    const auto body = Unite(Capsule{at(12, 64), at(34, 64), 14}, Polygon{{at(32, 50), at(58, 64), at(32, 78)}, 3});
    p.Fill(Grown<decltype(body)>{body, 3}, Paint::Solid(kOutline));
    p.Fill(body, Paint::Linear({0, 48}, Hex(0xFFA3A3), {0, 80}, Hex(0xE8596B)));
    // Deliberately larger than the rocket; only its edge at x 36 matters. Intersecting it with the
    // body recolours everything ahead of that edge while keeping the body's exact contour.
    const Polygon noseZone{{at(36, 30), at(70, 30), at(70, 98), at(36, 98)}};
    p.Fill(Intersection<decltype(body), Polygon>{body, noseZone}, Paint::Linear({0, 48}, Hex(0xFFE39A), {0, 80}, Hex(0xF5B041)));
    p.Fill(Capsule{at(36, 50), at(36, 78), 1.6f}, Paint::Solid(kOutline), Blend::Atop);
    p.Fill(Circle{at(22, 64), 7.5f}, Paint::Solid(kOutline));
    p.Fill(Circle{at(22, 64), 5}, Paint::Solid(Hex(0xDDF4FF)));
    p.Fill(Capsule{at(8, 55), at(30, 55), 2.2f}, Paint::Solid(WithAlpha(Color::White(), 0.6f)), Blend::Atop);
}

// The dynamite stick at horizontal centre x.
void Stick(Painter& p, float x) {
    const RoundRect stick{{x - 13, 40}, {x + 13, 114}, 8};
    p.Fill(Grown<RoundRect>{stick, 3}, Paint::Solid(kOutline));
    // The gradient runs from left to right, which makes the flat stick look round.
    p.Fill(stick, Paint::Linear({x - 13, 0}, Hex(0xFF8A80), {x + 13, 0}, Hex(0xD9475A)));
    p.Fill(RoundRect{{x - 8, 44}, {x - 3, 108}, 2.5f}, Paint::Solid(WithAlpha(Color::White(), 0.4f)), Blend::Atop);
    p.Fill(Ellipse{{x, 42}, {10, 3.5f}}, Paint::Solid(Hex(0xF2C9A0)));
}

}  // namespace

void RocketPair(Painter& p) {
    Rocket(p, 1);
    Rocket(p, -1);
    // Painted after both rockets, to cover the middle where their tails meet.
    p.Fill(Star({64, 64}, 12, 4, 4), Paint::Solid(Hex(0xFFE08A)));
    p.Fill(Circle{{64, 64}, 4}, Paint::Solid(Color::White()));
}

void Tnt(Painter& p) {
    p.Fill(Ellipse{{64, 118}, {44, 7}}, Paint::Solid(WithAlpha(Ink, 0.3f)).Soft(8));
    // The fuse is drawn before the sticks, so that the middle one hides its lower end. The same
    // path is filled twice, wide and dark and then narrow and light, to give it a rim.
    p.Fill(Polyline{{{64, 40}, {68, 28}, {80, 22}, {90, 18}}, 4.5f}, Paint::Solid(kOutline));
    p.Fill(Polyline{{{64, 40}, {68, 28}, {80, 22}, {90, 18}}, 2.2f}, Paint::Solid(Hex(0xC9A27A)));
    // The middle stick comes last on purpose. With their rims the sticks span 20 to 52, 48 to 80
    // and 76 to 108, so neighbours overlap by 4 units and the front one must be on top.
    for (float x : {36.f, 92.f, 64.f}) Stick(p, x);
    const RoundRect band{{18, 64}, {110, 90}, 6};
    p.Fill(Grown<RoundRect>{band, 3}, Paint::Solid(kOutline));
    p.Fill(band, Paint::Solid(Hex(0xFFF3D6)));
    // At this height the word is about 39 units wide, well within the band, and is centred on it.
    p.Fill(TextShape("TNT", {64, 77}, 16), Paint::Solid(Hex(0xC23A4E)));
    p.Fill(Star({92, 17}, 14, 5, 8), Paint::Solid(Hex(0xFFC83A)));
    p.Fill(Star({92, 17}, 8, 3, 4, 22), Paint::Solid(Color::White()));
}

void Helicopter(Painter& p) {
    const Color body = Hex(0x73CDD4);
    p.Fill(Ellipse{{60, 120}, {40, 6}}, Paint::Solid(WithAlpha(Ink, 0.3f)).Soft(8));
    const auto skids = Unite(Capsule{{30, 108}, {88, 108}, 4}, Capsule{{44, 96}, {42, 108}, 3.5f},
                             Capsule{{74, 96}, {76, 108}, 3.5f});
    // The skids are all outline colour, so one fill is enough.
    p.Fill(skids, Paint::Solid(kOutline));
    const auto tail = Unite(Capsule{{80, 68}, {114, 58}, 7}, Polygon{{{106, 58}, {120, 38}, {124, 40}, {118, 64}}, 3});
    p.Fill(Grown<decltype(tail)>{tail, 3}, Paint::Solid(kOutline));
    p.Fill(tail, Paint::Linear({0, 40}, Lighter(body, 0.2f), {0, 76}, Darker(body, 0.15f)));
    p.Fill(Circle{{116, 58}, 6}, Paint::Solid(kOutline));
    p.Fill(Circle{{116, 58}, 3.5f}, Paint::Solid(Hex(0xFFE08A)));
    // With the hub at (58, 30) the mast spans x 54 to 62 and y 28 to 46. The cabin, drawn later,
    // begins at y 44 and covers its foot, so moving the hub still leaves the mast reaching down to
    // the cabin.
    const RoundRect mast{{HelicopterRotorHub.x - 4 - 0, HelicopterRotorHub.y - 2}, {HelicopterRotorHub.x + 4, 46}, 2};
    p.Fill(Grown<RoundRect>{mast, 2.5f}, Paint::Solid(kOutline));
    p.Fill(mast, Paint::Solid(Hex(0x9AA6B8)));
    const Ellipse cabin{{58, 72}, {36, 28}};
    p.Fill(Grown<Ellipse>{cabin, 3}, Paint::Solid(kOutline));
    p.Fill(cabin, Paint::Radial({46, 58}, 50, {{0, Lighter(body, 0.45f)}, {0.5f, body}, {1, Darker(body, 0.2f)}}));
    const Ellipse window{{44, 66}, {17, 14}};
    p.Fill(window, Paint::Linear({0, 52}, Hex(0xEAF8FF), {0, 80}, Hex(0xA9D8F5)), Blend::Atop);
    p.Stroke(window, 2.5f, Paint::Solid(kOutline), Blend::Atop);
    p.Fill(Capsule{{36, 60}, {44, 56}, 2.5f}, Paint::Solid(WithAlpha(Color::White(), 0.8f)), Blend::Atop);
    p.Fill(RoundRect{{58, 84}, {90, 90}, 3}, Paint::Solid(Hex(0xFFE08A)), Blend::Atop);
}

void HelicopterRotor(Painter& p) {
    const Color blade = Hex(0x6C6480);
    // The blades cross at the centre of the frame, (64, 64), so the picture can turn about its
    // middle. To sit on the mast, that point has to land on HelicopterRotorHub.
    for (const Capsule& c : {Capsule{{6, 64}, {122, 64}, 5}, Capsule{{64, 6}, {64, 122}, 5}}) {
        p.Fill(c, Paint::Solid(WithAlpha(blade, 0.92f)));
        // A negative growth shrinks the shape: the blade's radius goes from 5 to 2, leaving a rim
        // of 3.
        p.Fill(Grown<Capsule>{c, -3}, Paint::Solid(WithAlpha(Lighter(blade, 0.35f), 0.9f)));
    }
    // The hub also hides the square where the two translucent blades overlap and look denser; its
    // corners are about 7.1 units out, within the radius of 10.
    p.Fill(Circle{{64, 64}, 10}, Paint::Solid(kOutline));
    p.Fill(Circle{{64, 64}, 6.5f}, Paint::Solid(Hex(0xC9D3E0)));
}

void ColorBall(Painter& p) {
    const Circle ball{{64, 64}, 50};
    p.Fill(Ellipse{{64, 118}, {38, 6}}, Paint::Solid(WithAlpha(Ink, 0.3f)).Soft(8));
    p.Fill(Grown<Circle>{ball, 3}, Paint::Solid(kOutline));
    p.Fill(ball, Paint::Rainbow({64, 64}, 0.55f, 1.0f, 0));
    // Shades the ball from a point up and left of its centre. White fades out at 0.4 of 74, about
    // 30 units; the rainbow then shows unchanged up to about 55, and darkening grows towards the
    // far rim, some 73 units away. The two fully transparent stops keep highlight and shade from
    // mixing.
    p.Fill(ball, Paint::Radial({50, 46}, 74, {{0, WithAlpha(Color::White(), 0.7f)}, {0.4f, WithAlpha(Color::White(), 0)},
                                              {0.75f, WithAlpha(Ink, 0)}, {1, WithAlpha(Ink, 0.35f)}}),
           Blend::Atop);
    p.Fill(Ellipse{{46, 38}, {13, 9}}, Paint::Solid(WithAlpha(Color::White(), 0.8f)).Soft(4), Blend::Atop);
    for (auto [x, y, r] : {std::tuple{86.f, 40.f, 7.f}, {40.f, 88.f, 5.f}, {84.f, 86.f, 4.f}})
        p.Fill(Star({x, y}, r, r * 0.3f, 4), Paint::Solid(Color::White()));
}

}  // namespace art::pieces
