#pragma once
// The values an editor would hold for the game scene, named beside the builders that use them.
#include <array>

#include "gameplay/LevelData.h"
#include "gameplay/PoolIndices.h"

namespace game::values {

// Board: one world unit a cell.
inline constexpr float kSquareWidth = 1.0f;
inline constexpr float kSquareHeight = 1.0f;
inline constexpr float kDropSpeed = 5.0f;
inline constexpr float kBoardOffsetX = 0.0f;
inline constexpr float kBoardOffsetY = -0.6f;  // leaves room for the goal bar above the board

// A pressed square dips to the press scale and, released in the same frame, grows back to full size.
inline constexpr float kSquarePressScale = 0.9f;
inline constexpr float kSquareReleaseScale = 1.0f;

// Camera: orthographic size by the larger grid dimension (index = dimension), before the mobile margin;
// from 6 on, 0.9 more a cell, so the portrait view keeps the grid's width in sight. One entry for every
// side the level checker accepts.
inline constexpr float kMobileAdditiveFov = 1.5f;
inline constexpr std::array<float, LevelData::MaxSide + 1> kWidthPerColumn{
    3.9f, 3.9f, 3.9f, 3.9f, 3.9f, 3.9f, 4.7f, 5.6f, 6.5f, 7.4f, 8.3f, 9.2f, 10.1f};
inline constexpr float kCameraStartSize = 7.0f;
inline constexpr float kCameraZ = -10.0f;

// Layers.
inline constexpr int kSquareLayer = 7;

// Pool template indices. Gameplay fixes 15-17 and 19-20; the others are the square manager's tables.
inline constexpr int kEggEffectFirst = 0;    // 0-5: tap and destruction effect by egg level (5: gold)
inline constexpr int kBoxEffectFirst = 6;    // 6-9: box effect by remaining hit points 0-3
inline constexpr int kRocketFlyer = PoolIndex::kRocketFlyer;
inline constexpr int kTntBlast = PoolIndex::kTntBlast;
inline constexpr int kHelicopterHit = PoolIndex::kHelicopterHit;
inline constexpr int kUpgradeEffect = PoolIndex::kUpgradeEffect;
inline constexpr int kConvertEffect = PoolIndex::kConvertEffect;
inline constexpr int kPoolTemplateCount = 21;

inline constexpr int kGoalSlots = 3;

}  // namespace game::values
