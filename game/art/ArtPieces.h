#pragma once
// The drawings behind the named pictures. Each draws on a 128-unit wide design canvas unless it says
// otherwise; the caller picks the pixel size through the painter's transform.
#include "game/art/Painter.h"

namespace art::pieces {

// Eggs (EggArt.cpp).
void Egg(Painter& p, int level);  // level 0..4
void GoldEgg(Painter& p);
void AnyEgg(Painter& p);
void EggShadow(Painter& p);
void CrackedEgg(Painter& p);
void CrackedEggLid(Painter& p);

// The board (BoardArt.cpp).
void Box(Painter& p, int health);  // health 1..3
void Grass(Painter& p);
void GrassIcon(Painter& p);
void CellTile(Painter& p, bool alternate);
void BoardFrame(Painter& p);  // 96-unit canvas

// Boosters (BoosterArt.cpp).
void RocketPair(Painter& p);  // horizontal
void Tnt(Painter& p);
void Helicopter(Painter& p);
void HelicopterRotor(Painter& p);
void ColorBall(Painter& p);

// Interface (UiArt.cpp).
void Tick(Painter& p);
void Panel(Painter& p);
void Button(Painter& p, engine::Color base);  // 128 × 96 canvas
void Frame(Painter& p);                       // 96-unit canvas
void Round(Painter& p);
void WinStar(Painter& p, bool earned);
void Hand(Painter& p);
void Dot(Painter& p);  // 32-unit canvas
void Glow(Painter& p);
void Sparkle(Painter& p);

// The lose screen's faces (FaceArt.cpp): mood 0 worried, 1 sad, 2 dizzy.
void LoseFace(Painter& p, int mood);

// Icons (IconArt.cpp): a flat plum glyph, to sit on UiRound; the coin in gold.
void Coin(Painter& p);
void SettingsIcon(Painter& p);
void SoundIcon(Painter& p, bool on);
void HapticIcon(Painter& p);
void ShuffleIcon(Painter& p);
void CloseIcon(Painter& p);

// Backgrounds (BackgroundArt.cpp), on a 360 × 640 canvas.
void Background(Painter& p, int index);  // index 0..3

}  // namespace art::pieces
