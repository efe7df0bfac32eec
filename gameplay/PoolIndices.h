#pragma once
// Indices into the pool registry's template list that gameplay fixes in code; the scene's list must put
// these effects there.
namespace PoolIndex {

inline constexpr int kRocketFlyer = 15;
inline constexpr int kTntBlast = 16;
inline constexpr int kHelicopterHit = 17;
inline constexpr int kUpgradeEffect = 19;
inline constexpr int kConvertEffect = 20;

}  // namespace PoolIndex
