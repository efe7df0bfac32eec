// Cost of one frame with many ticking components and many pending delays.
#include <benchmark/benchmark.h>

#include <chrono>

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

void BM_FrameWithComponentsAndDelays(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    HeadlessHost host;
    for (int i = 0; i < n; ++i) {
        CreateObject("ticker").AddComponent<Ticker>();
        LongWait().Forget();
    }
    host.StepFrames(1);
    for (auto _ : state) host.StepFrames(1);
    state.SetLabel(std::to_string(n) + " components + " + std::to_string(n) + " delays");
}
BENCHMARK(BM_FrameWithComponentsAndDelays)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
