#pragma once
// The values an editor would hold for the game scene, named beside the builders that use them.
#include <array>

namespace game::values {

// Board: one world unit a cell.
inline constexpr float kSquareWidth = 1.0f;
inline constexpr float kSquareHeight = 1.0f;
inline constexpr float kDropSpeed = 5.0f;
inline constexpr float kBoardOffsetX = 0.0f;
inline constexpr float kBoardOffsetY = -0.6f;  // leaves room for the goal bar above the board

// Camera: orthographic size by the larger grid dimension (index = dimension), before the mobile margin.
inline constexpr float kMobileAdditiveFov = 1.5f;
inline constexpr std::array<float, 10> kWidthPerColumn{3.9f, 3.9f, 3.9f, 3.9f, 3.9f, 3.9f, 4.7f, 5.6f, 6.5f, 7.4f};
inline constexpr float kCameraStartSize = 7.0f;
inline constexpr float kCameraZ = -10.0f;

// Layers.
inline constexpr int kSquareLayer = 7;

// Pool template indices. Gameplay fixes 15-17 and 19-20; the others are the square manager's tables.
inline constexpr int kEggEffectFirst = 0;    // 0-5: tap and destruction effect by egg level (5: gold)
inline constexpr int kBoxEffectFirst = 6;    // 6-9: box effect by remaining hit points 0-3
inline constexpr int kRocketFlyer = 15;
inline constexpr int kTntBlast = 16;
inline constexpr int kHelicopterHit = 17;
inline constexpr int kUpgradeEffect = 19;
inline constexpr int kConvertEffect = 20;
inline constexpr int kPoolTemplateCount = 21;

inline constexpr int kGoalSlots = 3;

}  // namespace game::values
