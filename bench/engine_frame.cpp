// Cost of one headless frame with many ticking components and many pending delays. Each iteration is one
// frame, so the reported time is the cost per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/tasks/Awaitables.h"

using namespace engine;

namespace {

class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void OnFrame() override { ++ticks; }
};

Task<> LongWait() { co_await Delay(std::chrono::hours(1)); }

void RunFrames(benchmark::State& state, int components, int delays) {
    HeadlessHost host;
    for (int i = 0; i < components; ++i) CreateObject("ticker").AddComponent<Ticker>();
    for (int i = 0; i < delays; ++i) LongWait().Forget();
    host.StepFrames(1);  // first-frame hooks out of the way
    for (auto _ : state) host.StepFrames(1);
    const int items = components + delays;
    // Seconds per item per frame, which Google Benchmark shows in ns.
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(components) + " components + " + std::to_string(delays) + " delays");
}

void BM_Frame(benchmark::State& state) {
    RunFrames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

BENCHMARK(BM_Frame)
    ->ArgNames({"components", "delays"})
    ->Args({10000, 10000})
    ->Args({10000, 0})
    ->Args({0, 10000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
