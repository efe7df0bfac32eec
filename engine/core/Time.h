#pragma once
// The three clocks of a frame: scaled game time, unscaled time and real time.
#include <cmath>
#include <cstdint>

namespace engine {

enum class ClockKind { Scaled, Unscaled, Real };

class Clock {
public:
    // Starts a new frame: the game clocks move by unscaledDelta, the real clock by realDelta.
    void Advance(double unscaledDelta, double realDelta);

    double Now(ClockKind kind) const;
    double Delta(ClockKind kind) const;
    std::int64_t FrameCount() const { return _frame; }
    float TimeScale() const { return _timeScale; }
    // Negative or non-finite scales become 0 (a paused game), never a clock that runs backwards or NaN.
    void SetTimeScale(float scale) { _timeScale = std::isfinite(scale) && scale > 0 ? scale : 0; }

private:
    double _scaled = 0, _unscaled = 0, _real = 0;
    double _scaledDelta = 0, _unscaledDelta = 0, _realDelta = 0;
    float _timeScale = 1;
    std::int64_t _frame = 0;
};

// The current runtime's clocks.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double Now();  // scaled seconds since start-up
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine
