#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine::tween::detail {
namespace {
// Clock sums drift by a few ulps; a tween that is due to the microsecond is due.
constexpr double kTimeEpsilon = 1e-7;

double CheckedSeconds(float value, const char* what) {
    if (std::isfinite(value) && value >= 0) return value;
    Log::Error(std::string("A tween's ") + what + " must be a finite number of at least 0; it was " +
               std::to_string(value) + ", so 0 is used.");
    return 0;
}

template <class F>
void CallSafely(const F& callback, const char* what) {
    if constexpr (std::is_constructible_v<bool, const F&>)
        if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("A tween's ") + what + " callback failed: " + e.what());
    }
}
}  // namespace

TweenCore::TweenCore(std::shared_ptr<Lifeline> life, const void* key, std::unique_ptr<TweenTarget> target,
                     float duration)
    : _life(std::move(life)), _key(key), _target(std::move(target)), _duration(CheckedSeconds(duration, "duration")) {}

// A target that throws (a setter using a dead reference, say) ends its tween with an error in the log,
// never the frame.
template <class F>
void TweenCore::Guarded(const F& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Log::Error(std::string("A tween stopped: ") + e.what());
        End(EndReason::Killed);
    }
}

void TweenCore::Advance(double delta) {
    if (IsEnded()) return;
    if (!TargetAlive()) return End(EndReason::TargetLost);
    if (_paused || _parked) return;
    Guarded([&] {
        if (!_delayDone) {
            _delayElapsed += delta;
            if (_delayElapsed + kTimeEpsilon < delay) return;
            delta = std::max(0.0, _delayElapsed - delay);
            _delayDone = true;
            if (!_captured) Start();
            if (IsEnded()) return;
        }
        _elapsed += delta;
        Render();
    });
}

void TweenCore::Start() {
    _captured = true;
    _target->Capture();
    if (speedBased) {
        const double speed = _duration;
        if (!(speed > 0) || !std::isfinite(speed)) {
            Log::Error("A speed-based tween needs a speed above 0; it ends at once.");
            _duration = 0;
        } else {
            _duration = _target->Distance() / speed;
        }
    }
}

void TweenCore::Render() {
    const double playLength = _duration * Plays();
    if (_duration <= 0 || (!IsEndless() && _elapsed + kTimeEpsilon >= playLength)) {
        _elapsed = std::max(_elapsed, playLength);
        ApplyAt(Plays() - 1, 1.0);
        if (!IsEnded()) MarkComplete();
        return;
    }
    const auto cycle = static_cast<long long>(std::floor(_elapsed / _duration));
    ApplyAt(cycle, (_elapsed - static_cast<double>(cycle) * _duration) / _duration);
}

void TweenCore::ApplyAt(long long cycle, double local) {
    const float u = static_cast<float>(std::clamp(local, 0.0, 1.0));
    const bool backwards = loopType == LoopType::Yoyo && cycle % 2 == 1;
    const float eased = easing.Evaluate(backwards ? 1.0f - u : u);
    const float offset = loopType == LoopType::Incremental ? static_cast<float>(cycle) : 0.0f;
    _target->Apply(offset, eased);
    if (!backwards && !IsEnded()) FireWaypoints(cycle, eased);
}

void TweenCore::FireWaypoints(long long cycle, float fraction) {
    const int count = _target->WaypointCount();
    if (count == 0) return;
    if (cycle != _waypointCycle) _waypointCycle = cycle, _nextWaypoint = 0;
    while (_nextWaypoint < count && _target->WaypointFraction(_nextWaypoint) <= fraction + 1e-6f) {
        const int index = _nextWaypoint++;
        if (auto call = onWaypoint) CallSafely([&] { call(index); }, "waypoint");
        if (IsEnded()) return;
    }
}

void TweenCore::MarkComplete() {
    if (!autoKill) {
        _parked = true;
        auto completion = onComplete;  // the callback may replace itself
        CallSafely(completion, "completion");
        if (!IsEnded()) ResumeWaiters(EndReason::Completed);
        return;
    }
    auto completion = std::move(onComplete);
    onComplete = nullptr;
    CallSafely(completion, "completion");
    End(EndReason::Completed);
}

void TweenCore::Complete() {
    if (IsEnded() || _parked) return;
    if (!TargetAlive()) return End(EndReason::TargetLost);
    Guarded([&] {
        if (!_captured) Start();
        if (IsEnded()) return;
        _delayDone = true;
        // An endless tween completes at the end of the play it is in.
        const long long cycle = IsEndless() && _duration > 0
                                    ? static_cast<long long>(std::floor(_elapsed / _duration))
                                    : Plays() - 1;
        ApplyAt(cycle, 1.0);
        if (!IsEnded()) MarkComplete();
    });
}

void TweenCore::Kill(bool complete) {
    if (complete) Complete();
    End(EndReason::Killed);
}

void TweenCore::End(EndReason reason) {
    if (IsEnded()) return;
    _ended = reason;
    auto kill = std::move(onKill);
    // Dropping the callbacks breaks any cycle through a handle they hold.
    onKill = nullptr, onComplete = nullptr, onWaypoint = nullptr;
    if (reason != EndReason::Shutdown) CallSafely(kill, "kill");
    _target.reset();
    ResumeWaiters(reason);
}

void TweenCore::Rewind(bool pause) {
    if (IsEnded()) return;
    _delayElapsed = 0, _elapsed = 0;
    _delayDone = false, _parked = false, _paused = pause;
    _waypointCycle = -1;
    if (_captured && TargetAlive()) Guarded([&] { _target->Apply(0, 0); });
}

void TweenCore::ResumeWaiters(EndReason reason) {
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto& w : waiters) {
        *w.result = reason;
        w.handle.resume();
    }
}

void TweenCore::ReleaseCancelledWaiters() {
    std::vector<TweenWaiter> cancelled;
    std::erase_if(_waiters, [&](const TweenWaiter& w) {
        if (!w.token.IsCancelled()) return false;
        cancelled.push_back(w);
        return true;
    });
    for (auto& w : cancelled) {
        *w.cancelled = true;
        w.handle.resume();
    }
}

}  // namespace engine::tween::detail
