#pragma once
// The state and the stepping of one tween. Game code holds it through the Tween handle; the tween system
// steps it once a frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tween/Ease.h"

namespace engine::tween {

enum class LoopType {
    Restart,      // every play runs from the start to the end again
    Yoyo,         // every second play runs backwards
    Incremental,  // every play continues from where the last one ended
};

// Why a tween ended; None while it runs.
enum class EndReason { None, Completed, Killed, TargetLost, Shutdown };

namespace detail {

// What a tween animates. The value at any moment is start + change × (cycleOffset + eased).
class TweenTarget {
public:
    virtual ~TweenTarget() = default;
    // Reads the start values when the tween starts.
    virtual void Capture() = 0;
    // How far the tween travels in one play, for speed-based tweens.
    virtual float Distance() const = 0;
    virtual void Apply(float cycleOffset, float eased) = 0;
    // Paths: waypoints, the start being waypoint 0.
    virtual int WaypointCount() const { return 0; }
    virtual float WaypointFraction(int /*index*/) const { return 0; }
};

struct TweenWaiter {
    std::coroutine_handle<> handle;
    CancellationToken token;
    EndReason* result = nullptr;  // where the awaiter learns how the wait ended
    bool* cancelled = nullptr;
};

class TweenCore {
public:
    TweenCore(std::shared_ptr<Lifeline> life, const void* key, std::unique_ptr<TweenTarget> target, float duration);
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings; those about the start (delay, speed) count only until the tween has started.
    Easing easing;
    double delay = 0;
    int loops = 1;  // plays; -1 for ever
    LoopType loopType = LoopType::Restart;
    ClockKind clock = ClockKind::Scaled;
    bool speedBased = false;
    bool autoKill = true;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::function<void(int)> onWaypoint;
    std::int64_t createdFrame = 0;

    const void* Key() const { return _key; }
    bool TargetAlive() const { return _life && _life->target; }
    EndReason Ended() const { return _ended; }
    bool IsEnded() const { return _ended != EndReason::None; }
    bool IsComplete() const { return _parked || _ended == EndReason::Completed; }
    bool IsPlaying() const { return !IsEnded() && !_paused && !_parked; }
    double Duration() const { return _duration; }
    double Elapsed() const { return _elapsed; }

    void Advance(double delta);
    void Complete();
    void Kill(bool complete);
    void End(EndReason reason);
    void Pause() { _paused = true; }
    void Play() { _paused = false; }
    void Rewind(bool pause);

    void AddWaiter(TweenWaiter waiter) { _waiters.push_back(waiter); }
    // Resumes the awaiters whose token has fired.
    void ReleaseCancelledWaiters();

private:
    bool IsEndless() const { return loops == -1; }
    int Plays() const { return loops == -1 || loops < 1 ? 1 : loops; }
    void Start();
    void Render();
    void ApplyAt(long long cycle, double local);
    void FireWaypoints(long long cycle, float fraction);
    void MarkComplete();
    void ResumeWaiters(EndReason reason);
    template <class F>
    void Guarded(const F& step);

    std::shared_ptr<Lifeline> _life;
    const void* _key;
    std::unique_ptr<TweenTarget> _target;
    double _duration;  // seconds, or the speed of a speed-based tween until it starts
    double _delayElapsed = 0;
    double _elapsed = 0;
    bool _captured = false;
    bool _delayDone = false;
    bool _paused = false;
    bool _parked = false;  // completed but kept, as a tween that is not killed on completion
    long long _waypointCycle = -1;
    int _nextWaypoint = 0;
    EndReason _ended = EndReason::None;
    std::vector<TweenWaiter> _waiters;
};

}  // namespace detail
}  // namespace engine::tween
