#pragma once
// Boots the game scene on the headless backend and plays a level from a script of taps.
#include <memory>
#include <nlohmann/json.hpp>

#include "gameplay/LevelCatalog.h"
#include "tools/sim/SimOptions.h"

namespace sim {

// How long a turn may keep taps closed before the run reports it as never ending: well past the
// cascade's round limit, which ends a looping turn after about 100 simulated seconds.
inline constexpr double kTurnTimeoutSeconds = 300;

// Plays the taps and returns the trace. Throws UsageError for a tap outside the board.
nlohmann::json Simulate(const SimOptions& options, std::shared_ptr<const LevelCatalog> levels);
// The trace as lines for a person to read.
std::string Describe(const nlohmann::json& trace);

}  // namespace sim
