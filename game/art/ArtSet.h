#pragma once
// Every picture the game shows, drawn in code when its pixels are first read: straight-alpha RGBA8 engine images, looked
// up by name.
//
// Names (pixel sizes in brackets; "cell" pictures share one 128 × 128 frame so they stack on a square):
//   Egg0 .. Egg4         eggs of levels 0..4, each its own hue with its number 1..5 marked large  [128]
//   GoldEgg              the level-5 egg, gold with a star mark                                   [128]
//   EggShadow            soft shadow under an egg, drawn in the egg's frame                       [128]
//   CrackedEgg           lower shell of an opened egg, near-white so a sprite tint can colour it  [128]
//   CrackedEggLid        its top, in the same frame, so lid and shell line up when closed         [128]
//   Box1 .. Box3         wooden crates by health; the count of iron bands equals the health      [128]
//   Grass                grass overlay of a cell                                                  [128]
//   CellTile, CellTileAlt  cell background tiles, plain and slightly darker for a checkerboard    [128]
//   BoardFrame           frame behind the grid; 9-slice with NineSliceBorder::BoardFrame          [96]
//   RocketHorizontal, RocketVertical  twin rockets pointing both ways along their line            [128]
//   Tnt                  dynamite bundle                                                          [128]
//   Helicopter           helicopter body; its rotor is a separate picture                         [128]
//   HelicopterRotor      rotor blades centred in their frame, to spin at HelicopterRotorHub       [128]
//   ColorBall            rainbow sphere                                                           [128]
//   GoalEgg0 .. GoalEgg4, GoalAnyEgg, GoalBox, GoalGrass   goal icons                            [96]
//   Tick                 a goal's done mark                                                       [64]
//   UiPanel              popup panel; 9-slice with NineSliceBorder::Panel                         [128]
//   UiButton, UiButtonBlue, UiButtonOrange  buttons; 9-slice with NineSliceBorder::Button        [128 × 96]
//   UiFrame              outline frame for HUD boxes; 9-slice with NineSliceBorder::Frame         [96]
//   UiRound              round icon-button base                                                   [96]
//   UiStar, UiStarEmpty  win-screen stars, earned and not                                          [128]
//   IconCoin             gold coin                                                               [64]
//   IconSettings, IconSoundOn, IconSoundOff, IconHaptic, IconShuffle, IconClose
//                        flat plum glyphs to sit on UiRound                                      [64]
//   Background0 .. Background3  level backgrounds, portrait, soft enough to stretch to the screen   [270 × 480]
//   FaceWorried, FaceSad, FaceDizzy  the lose screen's three faces                               [128]
//   Hand                 tutorial pointing finger; the fingertip is at HandTip                    [128]
//   Dot                  white soft dot for particles                                             [32]
//   Glow                 white radial glow                                                        [64]
//   Sparkle              white four-point sparkle                                                 [64]
//   Pixel                plain white, for tinted solid rectangles and backdrops                   [4]
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/Image.h"

namespace art {

// Border widths in pixels of the pictures meant to be stretched as 9-slices.
struct NineSliceBorder {
    static constexpr int BoardFrame = 32;
    static constexpr int Panel = 44;
    static constexpr int Button = 36;
    static constexpr int Frame = 28;
};

// The 9-slice border of the named picture, the same on all four edges; 0 for a picture that is not
// meant to be sliced.
int SliceBorder(const std::string& name);

// Where, in the picture's own pixels, the fingertip of Hand is and the rotor hub of Helicopter sits.
inline constexpr engine::Vector2 HandTip{50, 6};
inline constexpr engine::Vector2 HelicopterRotorHub{58, 30};

struct ArtSet {
    std::unordered_map<std::string, engine::ImagePtr> images;

    // Throws std::out_of_range naming the picture when there is none of that name.
    engine::ImagePtr Get(const std::string& name) const;
};

// The names above, in that order.
const std::vector<std::string>& ArtNames();

ArtSet BuildGameArt();

}  // namespace art
