/*
 * Fills one table of named pictures and hands them out on lookup. BuildGameArt passes a single
 * ArtSet through four group functions, and each entry goes in through Put, which pairs a pixel
 * size with a closure that can paint it later. The names are spelled out again in ArtNames, and no
 * check ties the two lists together, so a picture added or renamed in one must be changed in the
 * other. SliceBorder holds a third, shorter list, of the pictures that stretch.
 */
#include "game/art/ArtSet.h"

#include <functional>
#include <stdexcept>

#include "game/art/ArtPieces.h"
#include "game/art/Compose.h"

namespace art {
namespace {

// Cell pictures are drawn in a space 128 units wide, so at this size one unit is one pixel.
constexpr int kCell = 128;
constexpr int kGoal = 96;
constexpr int kIcon = 64;
constexpr int kBackgroundWidth = 270, kBackgroundHeight = 480;
// The scenes in BackgroundArt.cpp are laid out 360 units wide, and this number has to match that
// width. Over 270 pixels it gives a scale of 0.75 pixels a unit.
constexpr float kBackgroundDesignWidth = 360;

using Drawing = std::function<void(Painter&)>;
using Making = std::function<Pixmap()>;

// Each picture is drawn when its pixels are first read, not here: a screen pays only for what it shows.
void Put(ArtSet& set, const std::string& name, int width, int height, Making make) {
    // Assigning through operator[] means a second picture of the same name silently replaces the
    // first.
    set.images[name] = MadeImage(width, height, std::move(make));
}

// The design width is the width of the coordinates the drawing uses, apart from the pixel width. A
// 64-pixel icon with a design width of 128 is painted at half scale, so the drawing code need not
// know its final size.
void Put(ArtSet& set, const std::string& name, int width, int height, float designWidth, Drawing drawing) {
    // Captures by copy because the closure outlives this call; references to the parameters would
    // dangle by the time the pixels are read.
    Put(set, name, width, height, [=] { return Draw(width, height, designWidth, drawing); });
}

void AddEggs(ArtSet& set) {
    for (int level = 0; level < 5; ++level) {
        const std::string n = std::to_string(level);
        // The level is captured by value, since the closure runs long after the loop variable is
        // gone.
        const Making egg = [level] { return Draw(kCell, kCell, 128, [level](Painter& p) { pieces::Egg(p, level); }); };
        Put(set, "Egg" + n, kCell, kCell, egg);
        // The icon keeps its own copy of the egg's maker and runs it afresh, then shrinks the
        // 128-pixel result to 96. Reading both pictures therefore paints the egg twice, but
        // neither depends on the other having been read.
        Put(set, "GoalEgg" + n, kGoal, kGoal, [egg] { return egg().Downscaled(kGoal, kGoal); });
    }
    Put(set, "GoldEgg", kCell, kCell, 128, pieces::GoldEgg);
    Put(set, "EggShadow", kCell, kCell, 128, pieces::EggShadow);
    Put(set, "CrackedEgg", kCell, kCell, 128, pieces::CrackedEgg);
    Put(set, "CrackedEggLid", kCell, kCell, 128, pieces::CrackedEggLid);
    Put(set, "GoalAnyEgg", kGoal, kGoal, 128, pieces::AnyEgg);
}

void AddBoard(ArtSet& set) {
    // Box names count from 1, to match health, while egg names count from 0.
    for (int health = 1; health <= 3; ++health) {
        const Making box = [health] { return Draw(kCell, kCell, 128, [health](Painter& p) { pieces::Box(p, health); }); };
        Put(set, "Box" + std::to_string(health), kCell, kCell, box);
        // The goal name carries no number, so without this test each later health would overwrite
        // the icon and the three-band box would win.
        if (health == 1) Put(set, "GoalBox", kGoal, kGoal, [box] { return box().Downscaled(kGoal, kGoal); });
    }
    Put(set, "Grass", kCell, kCell, 128, pieces::Grass);
    Put(set, "GoalGrass", kGoal, kGoal, 128, pieces::GrassIcon);
    Put(set, "CellTile", kCell, kCell, 128, [](Painter& p) { pieces::CellTile(p, false); });
    Put(set, "CellTileAlt", kCell, kCell, 128, [](Painter& p) { pieces::CellTile(p, true); });
    Put(set, "BoardFrame", 96, 96, 96, pieces::BoardFrame);
}

void AddBoosters(ArtSet& set) {
    const Making rockets = [] { return Draw(kCell, kCell, 128, pieces::RocketPair); };
    Put(set, "RocketHorizontal", kCell, kCell, rockets);
    // The vertical picture is the horizontal one turned a quarter. The cell is square, so the
    // turned pixels still fit the size declared to Put.
    Put(set, "RocketVertical", kCell, kCell, [rockets] { return rockets().RotatedClockwise(); });
    Put(set, "Tnt", kCell, kCell, 128, pieces::Tnt);
    Put(set, "Helicopter", kCell, kCell, 128, pieces::Helicopter);
    Put(set, "HelicopterRotor", kCell, kCell, 128, pieces::HelicopterRotor);
    Put(set, "ColorBall", kCell, kCell, 128, pieces::ColorBall);
}

void AddInterface(ArtSet& set) {
    Put(set, "Tick", 64, 64, 128, pieces::Tick);
    Put(set, "UiPanel", 128, 128, 128, pieces::Panel);
    Put(set, "UiButton", 128, 96, 128, [](Painter& p) { pieces::Button(p, Hex(0x6CD17F)); });
    Put(set, "UiButtonBlue", 128, 96, 128, [](Painter& p) { pieces::Button(p, Hex(0x6DB6F2)); });
    Put(set, "UiButtonOrange", 128, 96, 128, [](Painter& p) { pieces::Button(p, Hex(0xFFAE55)); });
    Put(set, "UiFrame", 96, 96, 96, pieces::Frame);
    Put(set, "UiRound", 96, 96, 128, pieces::Round);
    Put(set, "UiStar", 128, 128, 128, [](Painter& p) { pieces::WinStar(p, true); });
    Put(set, "UiStarEmpty", 128, 128, 128, [](Painter& p) { pieces::WinStar(p, false); });
    // The index has to stay within 0 to 3, as pieces::Background throws for others. That throw
    // would surface when the picture is painted, not while the set is being built.
    for (int i = 0; i < 4; ++i)
        Put(set, "Background" + std::to_string(i), kBackgroundWidth, kBackgroundHeight, kBackgroundDesignWidth,
            [i](Painter& p) { pieces::Background(p, i); });
    Put(set, "IconCoin", kIcon, kIcon, 128, pieces::Coin);
    Put(set, "IconSettings", kIcon, kIcon, 128, pieces::SettingsIcon);
    Put(set, "IconSoundOn", kIcon, kIcon, 128, [](Painter& p) { pieces::SoundIcon(p, true); });
    Put(set, "IconSoundOff", kIcon, kIcon, 128, [](Painter& p) { pieces::SoundIcon(p, false); });
    Put(set, "IconHaptic", kIcon, kIcon, 128, pieces::HapticIcon);
    Put(set, "IconShuffle", kIcon, kIcon, 128, pieces::ShuffleIcon);
    Put(set, "IconClose", kIcon, kIcon, 128, pieces::CloseIcon);
    // The position in this array is the mood number given to LoseFace, so reordering the names
    // would swap the faces.
    const char* faces[] = {"FaceWorried", "FaceSad", "FaceDizzy"};
    for (int mood = 0; mood < 3; ++mood)
        Put(set, faces[mood], 128, 128, 128, [mood](Painter& p) { pieces::LoseFace(p, mood); });
    Put(set, "Hand", 128, 128, 128, pieces::Hand);
    Put(set, "Dot", 32, 32, 32, pieces::Dot);
    Put(set, "Glow", 64, 64, 128, pieces::Glow);
    Put(set, "Sparkle", 64, 64, 128, pieces::Sparkle);
    Put(set, "Pixel", 4, 4, 4, [](Painter& p) { p.FillAll(Paint::Solid(Color::White())); });
}

}  // namespace

engine::ImagePtr ArtSet::Get(const std::string& name) const {
    // Uses find because operator[] would insert an empty entry for an unknown name, and cannot be
    // called on a const map.
    const auto it = images.find(name);
    if (it == images.end()) throw std::out_of_range("no picture named \"" + name + "\" in the game art");
    return it->second;
}

// Compares whole names, so a new stretchable picture, even another button colour, needs its own
// entry here; otherwise it falls through to 0 and counts as unsliced.
int SliceBorder(const std::string& name) {
    if (name == "BoardFrame") return NineSliceBorder::BoardFrame;
    if (name == "UiPanel") return NineSliceBorder::Panel;
    if (name == "UiButton" || name == "UiButtonBlue" || name == "UiButtonOrange") return NineSliceBorder::Button;
    if (name == "UiFrame") return NineSliceBorder::Frame;
    return 0;
}

const std::vector<std::string>& ArtNames() {
    // The list is built on the first call and kept for the life of the program, so the returned
    // reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < 5; ++i) n.push_back("Egg" + std::to_string(i));
        for (const char* s : {"GoldEgg", "EggShadow", "CrackedEgg", "CrackedEggLid", "Box1", "Box2", "Box3", "Grass",
                              "CellTile", "CellTileAlt", "BoardFrame", "RocketHorizontal", "RocketVertical", "Tnt",
                              "Helicopter", "HelicopterRotor", "ColorBall"})
            n.push_back(s);
        for (int i = 0; i < 5; ++i) n.push_back("GoalEgg" + std::to_string(i));
        for (const char* s : {"GoalAnyEgg", "GoalBox", "GoalGrass", "Tick", "UiPanel", "UiButton", "UiButtonBlue",
                              "UiButtonOrange", "UiFrame", "UiRound", "UiStar", "UiStarEmpty"})
            n.push_back(s);
        for (const char* s : {"IconCoin", "IconSettings", "IconSoundOn", "IconSoundOff", "IconHaptic", "IconShuffle",
                              "IconClose"})
            n.push_back(s);
        for (int i = 0; i < 4; ++i) n.push_back("Background" + std::to_string(i));
        for (const char* s : {"FaceWorried", "FaceSad", "FaceDizzy", "Hand", "Dot", "Glow", "Sparkle", "Pixel"})
            n.push_back(s);
        return n;
    }();
    return names;
}

// The four groups use distinct names, so the order of these calls does not affect the result.
ArtSet BuildGameArt() {
    ArtSet set;
    AddEggs(set);
    AddBoard(set);
    AddBoosters(set);
    AddInterface(set);
    return set;
}

}  // namespace art
