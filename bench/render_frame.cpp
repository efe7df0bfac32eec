// Draw cost of the real game in software: a 9 x 9 level of the shipped pack with its HUD and art, booted
// headlessly, drawn frame after frame through the SceneRenderer the window uses at the window's size.
//   bench-render-frame [--frames N] [--png FILE]    (--png writes the last frame, to look at)
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/backends/sdl/Screenshot.h"
#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/art/ArtSet.h"
#include "game/scene/GameContent.h"
#include "game/scene/HeadlessGame.h"
#include "gameplay/LevelPack.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;  // the window's
constexpr int kLevelIndex = 12;             // "Level 13", 9 x 9
constexpr double kBudgetMs = 4.5;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    std::string png;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--png") && i + 1 < argc) png = argv[++i];
    }
    engine::Log::SetSink([](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) engine::Log::WriteToStderr(line);
    });
    auto levels = std::make_shared<const LevelCatalog>(LevelPack::Load(EGG_SOURCE_DATA_DIR "/levels"));
    const art::ArtSet art = art::BuildGameArt();
    game::HeadlessGame game(levels, 1, {kLevelIndex, kLevelIndex + 1, 4}, game::MakeContent(art, {}));
    engine::Screen::SetSize(kWidth, kHeight);
    if (!game.StartLevel(30)) {
        std::fprintf(stderr, "bench-render-frame: the level's board never landed\n");
        return 1;
    }
    game.Host().StepFrames(60);  // the board's landing tweens settle

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bench-render-frame: no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<double> times;
    engine::sdl::SceneRenderer::Stats stats;
    {
        engine::sdl::SceneRenderer scene(renderer);
        // The game goes on between draws (idle animations), as in the window; only the draw is timed.
        for (int i = 0; i < frames + 2; ++i) {
            game.Host().StepFrames(1);
            const double start = ThreadCpuMs();
            scene.Draw(game.Host().GetRuntime(), kWidth, kHeight);
            SDL_RenderPresent(renderer);
            if (i >= 2) times.push_back(ThreadCpuMs() - start);  // the first two upload and copy the art
        }
        stats = scene.LastFrame();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    // The game has not stepped since the last timed draw, so this draws that frame again.
    if (std::string error; !png.empty() && !engine::sdl::RenderToPng(game.Host().GetRuntime(), kWidth, kHeight, png, &error))
        std::fprintf(stderr, "bench-render-frame: cannot write %s: %s\n", png.c_str(), error.c_str());

    std::sort(times.begin(), times.end());
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    const double median = times[times.size() / 2];
    std::printf("draw_ms mean=%.3f min=%.3f median=%.3f max=%.3f frames=%zu (%d sprites, %d images, %d labels, %d particles)\n",
                mean, times.front(), median, times.back(), times.size(), stats.sprites, stats.images, stats.labels,
                stats.particles);
    std::printf("software draw of %s with its HUD at %dx%d: median %.2f ms against %.1f ms: %s (ratio %.2f)\n",
                levels->levels.at(kLevelIndex).levelName.c_str(), kWidth, kHeight, median, kBudgetMs,
                median <= kBudgetMs ? "met" : "MISSED", median / kBudgetMs);
    return 0;
}
