// Start-up cost of drawing every picture and synthesizing every sound.
#include <benchmark/benchmark.h>

#include "game/art/ArtSet.h"
#include "game/sound/SoundSet.h"

namespace {

void BM_BuildGameArt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(art::BuildGameArt());
    state.SetLabel(std::to_string(art::ArtNames().size()) + " pictures");
}

void BM_BuildGameSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sound::BuildGameSounds());
    state.SetLabel(std::to_string(sound::SoundNames().size()) + " clips");
}

BENCHMARK(BM_BuildGameArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
