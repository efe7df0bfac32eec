#include "engine/backends/headless/HeadlessHost.h"

#include <cmath>

#include "engine/core/Random.h"

namespace engine {

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(Options options) : _options(options) {
    Random::InitState(options.seed);
    Screen::SetSize(options.screenWidth, options.screenHeight);
}

void HeadlessHost::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) _runtime.RunFrame(_options.step, _options.step);
}

bool HeadlessHost::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    // The small slack keeps 5 s at 1/60 s from becoming 301 frames through rounding.
    const auto limit = static_cast<long long>(std::ceil(timeoutSeconds / _options.step - 1e-9));
    for (long long i = 0; i < limit; ++i) {
        StepFrames(1);
        if (condition()) return true;
    }
    return condition();
}

void HeadlessHost::RunFor(double seconds) {
    StepFrames(static_cast<int>(std::llround(seconds / _options.step)));
}

void HeadlessHost::PressAt(Vector2 screen) { _runtime.GetInput().QueuePointer(true, screen); }
void HeadlessHost::ReleaseAt(Vector2 screen) { _runtime.GetInput().QueuePointer(false, screen); }

void HeadlessHost::TapAt(Vector2 screen) {
    PressAt(screen);
    StepFrames(1);
    ReleaseAt(screen);
}

}  // namespace engine
