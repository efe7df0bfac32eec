#pragma once
// Boots the real game scene headlessly, with an in-memory store and a fixed seed, and plays it:
// tap a cell, run frames until a condition or a time-out, read the board as text.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "game/scene/GameScene.h"
#include "game/scene/HeadlessGame.h"
#include "gameplay/LevelCatalog.h"
#include "gameplay/board/FieldBoard.h"

namespace testing_support {

struct LevelSpec {
    std::vector<std::string> grid;  // one string per row, cells in the level text's grid notation, blank-separated
    int moves = 20;
    std::vector<bool> boosters{true, true, true};
    std::vector<TargetData> goals{TargetData{TargetType::RandomSquare, 99, 0}};
    std::vector<int> dropWeights{10, 10, 10};
    int leftComboAllowed = 6;
};

// A board whose "3" at (2, 2), once tapped, completes a row of three "2"s: three eggs of number 2 are
// scored (two destroyed, the kept one when it upgrades).
LevelSpec RowOfThree(std::vector<TargetData> goals, int moves = 20);

// Rockets on, TNT and helicopter off, a two-row drop table: played at level index 12 with seed 2, the
// taps EndlessCascadeTaps() make an L of 1s merge into nothing on the 4th tap, and the refill rebuilds
// it every round, so that turn's cascade never settles by itself.
LevelSpec EndlessCascade();
std::vector<std::pair<int, int>> EndlessCascadeTaps();

// A columns x rows board of eggs 1-5 in a diagonal cycle, with no three equal in a line.
LevelSpec CycleGrid(int columns, int rows);

// A level made in code, named "Level 1".
LevelData MakeLevel(const LevelSpec& spec);
std::shared_ptr<const LevelCatalog> CatalogOf(std::vector<LevelData> levels);
// The shipped pack in data/levels.
std::shared_ptr<const LevelCatalog> ShippedLevels();

class GameHarness {
public:
    struct Options {
        std::shared_ptr<const LevelCatalog> levels;
        int levelIndex = 0;
        int levelNumber = 1;
        int tutorialStage = 4;  // all tutorials done unless a test says otherwise
        std::uint32_t seed = 7;
        game::Content content{};  // pictures and sounds; none unless a test draws the screen
        // Off unless a test says otherwise: the flows would steer levels of index 0-3 made for other tests.
        bool tutorial = false;
    };

    explicit GameHarness(Options options);
    ~GameHarness();

    engine::HeadlessHost& Host() { return _game.Host(); }
    engine::Runtime& Runtime() { return Host().GetRuntime(); }

    // Presses Play and runs until the board has landed and taps are open.
    bool StartLevel(double timeoutSeconds = 5);
    // A press at the cell's centre through the camera, then a release in the next frame.
    void TapCell(int col, int row);
    // Runs until taps are open again or the level has ended.
    bool RunUntilSettled(double timeoutSeconds = 20);
    bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds);
    void Step(int frames = 1) { Host().StepFrames(frames); }

    FieldBoard& Board() const;
    // Row 0 first; cells blank-separated: egg number 1-5, G gold egg, B<health>, ! void, . empty,
    // Y/V rockets, T, H, C.
    std::vector<std::string> BoardText() const;
    static std::string CellText(const SquareRef& square);

private:
    game::HeadlessGame _game;
};

}  // namespace testing_support
