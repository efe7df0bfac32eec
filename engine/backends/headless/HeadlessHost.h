#pragma once
// Runs the engine without a window on a fixed time step, with scripted input; every test and tool uses it.
#include <cstdint>
#include <functional>

#include "engine/core/Runtime.h"

namespace engine {

class HeadlessHost {
public:
    struct Options {
        double step = 1.0 / 60.0;  // seconds per frame, on all three clocks
        std::uint32_t seed = 1;
        int screenWidth = 1080;
        int screenHeight = 1920;
    };

    HeadlessHost();
    explicit HeadlessHost(Options options);

    Runtime& GetRuntime() { return _runtime; }
    double Step() const { return _options.step; }

    void LoadScene(int index) { _runtime.LoadSceneNow(index); }
    void StepFrames(int frames = 1);
    // Steps until the condition holds (tested after each frame) or timeoutSeconds of simulated time pass.
    bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds);
    void RunFor(double seconds);

    // Queued for the next frame's input step.
    void PressAt(Vector2 screen);
    void ReleaseAt(Vector2 screen);
    // Press in one frame, release in the next.
    void TapAt(Vector2 screen);

private:
    Options _options;
    Runtime _runtime;
};

}  // namespace engine
