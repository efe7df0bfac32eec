#pragma once
// The game scene booted without a window, as the tests, the simulator and the benchmarks play it: a
// fixed step, an in-memory store, a seed, and taps at a cell's centre through the camera.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/backends/headless/HeadlessHost.h"
#include "game/scene/Content.h"
#include "gameplay/LevelCatalog.h"

class FieldBoard;

namespace game {

class HeadlessGame {
public:
    // Saved progress to start from; what is not given keeps the store's default.
    struct Progress {
        std::optional<int> levelIndex;
        std::optional<int> levelNumber;
        std::optional<int> tutorialStage;
        // Without it the scene has no tutorial, so levels of index 0-3 play with no flow.
        bool tutorial = true;
    };

    // Without content the scene has no pictures or sounds, which is all most tests need.
    HeadlessGame(std::shared_ptr<const LevelCatalog> levels, std::uint32_t seed, Progress progress,
                 Content content = {});
    HeadlessGame(std::shared_ptr<const LevelCatalog> levels, std::uint32_t seed);

    engine::HeadlessHost& Host() { return _host; }
    // Presses Play and runs until the board has landed and taps are open.
    bool StartLevel(double timeoutSeconds);
    FieldBoard& Board() const;
    // A press at the cell's centre, then a release in the next frame.
    void TapCell(int col, int row);

private:
    engine::HeadlessHost _host;
};

}  // namespace game
