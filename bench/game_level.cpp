// CPU time of the whole game logic per simulated frame, headless, while a 9 x 9 level of the shipped pack
// is played to its end by taps on eggs that spend a move. Prints mean, p99 and max per frame.
//   bench-game-level [--levels N] [--quiet]    (N levels of different seeds; --quiet prints one line)
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "game/scene/GameScene.h"
#include "game/scene/HeadlessGame.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelPack.h"
#include "gameplay/board/FieldBoard.h"
#include "gameplay/board/Square.h"
#include "gameplay/board/SquareManager.h"

namespace {

constexpr int kLevelIndex = 12;  // "Level 13": 9 x 9 with voids, 31 moves, egg goals
constexpr long kFrameLimit = 60L * 600;

double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Cells whose tap costs a move: eggs above the lowest level and golden eggs.
std::vector<std::pair<int, int>> SpendingCells(const FieldBoard& board) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < board.row(); ++r)
        for (int c = 0; c < board.column(); ++c) {
            SquareRef s = board.GetSquare(c, r, false);
            if (!s || s->IsEnded) continue;
            if ((s->squareType == SquareType::Normal && s->counter >= 1) || s->squareType == SquareType::GoldEgg)
                cells.emplace_back(c, r);
        }
    return cells;
}

// Plays the level once; appends the CPU time of every frame from Play to the level's end.
void PlayLevel(std::shared_ptr<const LevelCatalog> levels, std::uint32_t seed, std::vector<double>& frames) {
    game::HeadlessGame game(std::move(levels), seed, {kLevelIndex, kLevelIndex + 1, 4});
    engine::HeadlessHost& host = game.Host();
    std::mt19937 taps(seed);
    double start = ThreadCpuMicros();
    game::PressPlay();
    for (long n = 0; n < kFrameLimit && LevelManager::Instance()->levelState() != LevelState::End; ++n) {
        if (LevelManager::CanClick && !LevelManager::IsEnd && !SquareManager::Instance()->IsClickLocked()) {
            const auto cells = SpendingCells(game.Board());
            if (!cells.empty()) {
                const auto [c, r] = cells[std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(taps)];
                start = ThreadCpuMicros();  // the choice is the benchmark's, not the game's
                game.TapCell(c, r);         // one frame with the press in it
                const double end = ThreadCpuMicros();
                frames.push_back(end - start);
                start = end;
                continue;
            }
        }
        host.StepFrames(1);
        const double end = ThreadCpuMicros();
        frames.push_back(end - start);
        start = end;
    }
}

double Percentile(std::vector<double> sorted, double p) {
    const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

}  // namespace

int main(int argc, char** argv) {
    int levelsPlayed = 4;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--levels") && i + 1 < argc) levelsPlayed = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--quiet")) quiet = true;
    }
    engine::Log::SetSink([](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) engine::Log::WriteToStderr(line);
    });
    auto levels = std::make_shared<const LevelCatalog>(LevelPack::Load(EGG_SOURCE_DATA_DIR "/levels"));
    std::vector<double> frames;
    for (int i = 0; i < levelsPlayed; ++i) PlayLevel(levels, static_cast<std::uint32_t>(i + 1), frames);
    if (frames.empty()) {
        std::fprintf(stderr, "bench-game-level: no frame was played\n");
        return 1;
    }
    if (std::getenv("EGG_BENCH_DUMP"))
        for (std::size_t i = 0; i < frames.size(); ++i) std::fprintf(stderr, "%zu %.1f\n", i, frames[i]);
    std::sort(frames.begin(), frames.end());
    const double mean = std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    const double p99 = Percentile(frames, 0.99);
    std::printf("mean_us=%.2f p50_us=%.2f p99_us=%.2f max_us=%.1f frames=%zu\n", mean, Percentile(frames, 0.5), p99,
                frames.back(), frames.size());
    if (!quiet)
        std::printf("game logic per frame on %s, %d levels: p99 %.1f us against 50 us: %s (ratio %.2f)\n",
                    levels->levels.at(kLevelIndex).levelName.c_str(), levelsPlayed, p99,
                    p99 <= 50 ? "met" : "MISSED", p99 / 50);
    return 0;
}
