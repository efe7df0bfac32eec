// CPU time of the whole game logic per simulated frame, through a level of random taps on a 9 x 9 board.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Random.h"
#include "framework/save/SaveController.h"
#include "game/scene/GameScene.h"
#include "game/scene/HeadlessGame.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/FieldBoard.h"
#include "gameplay/board/SquareManager.h"

namespace {

LevelData NineByNine() {
    LevelData level;
    level.levelName = "Level 1";
    level.moveCount = 40;
    level.row = level.column = 9;
    level.targetDataArray = {TargetData{TargetType::RandomSquare, 400, 0}};
    level.dropObjectChances = {{1, 10}, {2, 10}, {3, 10}, {4, 6}};
    for (int i = 0; i < 81; ++i) {
        level.squareTypes.push_back(i % 17 == 5 ? SquareType::Box : SquareType::Normal);
        level.levelNumbers.push_back((i * 7 + i / 9) % 4);
        level.boxHealth.push_back(i % 17 == 5 ? 2 : 0);
    }
    return level;
}

// Plays one level to its end; returns the frames it took.
long PlayLevel(std::uint32_t seed) {
    auto levels = std::make_shared<LevelCatalog>();
    levels->levels = {NineByNine()};
    levels->LoopsLevel = {0};
    game::HeadlessGame game(levels, seed, {3, 4, 4});
    engine::HeadlessHost& host = game.Host();
    game::PressPlay();
    long frames = 0;
    while (frames < 60 * 600 && LevelManager::Instance()->levelState() != LevelState::End) {
        if (LevelManager::CanClick && !SquareManager::Instance()->IsClickLocked()) {
            const int c = engine::Random::Range(0, 9), r = engine::Random::Range(0, 9);
            game.TapCell(c, r);
            ++frames;
        }
        host.StepFrames(1);
        ++frames;
    }
    return frames;
}

void BM_LevelOfRandomTaps(benchmark::State& state) {
    long frames = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) frames += PlayLevel(seed++);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames));
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelOfRandomTaps)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
