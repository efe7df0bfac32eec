/*
 * Advances three running clocks and serves them through static getters that look up the current
 * runtime on each call. Totals and deltas change only in Advance, so reads within one frame agree.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

void Clock::Advance(double unscaledDelta, double realDelta) {
    ++_frame;
    _unscaledDelta = unscaledDelta;
    // The scale applies to this step alone: 0.02 at scale 0.5 adds 0.01. A later change affects
    // the next Advance, not time already summed.
    _scaledDelta = unscaledDelta * _timeScale;
    _realDelta = realDelta;
    _unscaled += _unscaledDelta;
    _scaled += _scaledDelta;
    _real += _realDelta;
}

double Clock::Now(ClockKind kind) const {
    switch (kind) {
        case ClockKind::Scaled: return _scaled;
        case ClockKind::Unscaled: return _unscaled;
        case ClockKind::Real: return _real;
    }
    return _scaled;
}

double Clock::Delta(ClockKind kind) const {
    switch (kind) {
        case ClockKind::Scaled: return _scaledDelta;
        case ClockKind::Unscaled: return _unscaledDelta;
        case ClockKind::Real: return _realDelta;
    }
    return _scaledDelta;
}

float Time::DeltaTime() { return static_cast<float>(Runtime::Current().GetClock().Delta(ClockKind::Scaled)); }
float Time::UnscaledDeltaTime() {
    return static_cast<float>(Runtime::Current().GetClock().Delta(ClockKind::Unscaled));
}
// Totals stay double: past 131072 seconds a float could step only by 1/64 second, about a whole
// frame.
double Time::Now() { return Runtime::Current().GetClock().Now(ClockKind::Scaled); }
double Time::UnscaledTime() { return Runtime::Current().GetClock().Now(ClockKind::Unscaled); }
double Time::RealtimeSinceStartup() { return Runtime::Current().GetClock().Now(ClockKind::Real); }
std::int64_t Time::FrameCount() { return Runtime::Current().GetClock().FrameCount(); }
float Time::TimeScale() { return Runtime::Current().GetClock().TimeScale(); }
void Time::SetTimeScale(float scale) { Runtime::Current().GetClock().SetTimeScale(scale); }

}  // namespace engine
