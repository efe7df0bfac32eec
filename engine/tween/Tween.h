#pragma once
// A handle to a running tween. Settings chain and apply before the tween's first step in the next frame:
//     co_await tween::ScaleTo(Transform(), 0.9f, 0.15f).SetEase(destroyCurve);
// Awaiting ends when the tween completes or is killed (its target destroyed included) and gives true
// only for a completion; a kill never throws into the awaiter. Awaiters resume at once, inside the step
// or the call that ended the tween, after its callbacks.
#include <functional>
#include <memory>

#include "engine/tasks/Task.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

class Tween;

// Awaits a tween; with a token, a fired token ends the wait with CancelledError (the tween runs on).
struct [[nodiscard]] TweenAwaiter {
    std::shared_ptr<detail::TweenCore> core;
    CancellationToken token;
    EndReason result = EndReason::None;
    bool cancelled = false;

    bool await_ready();
    void await_suspend(std::coroutine_handle<> h);
    bool await_resume() const;
};

class Tween {
public:
    Tween() = default;  // an empty handle: does nothing, and awaiting it ends at once
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    Tween& SetEase(Easing easing);
    Tween& SetDelay(float seconds);
    // Plays count times (-1: for ever; 0 or less otherwise: once).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The duration given to the tween is a speed in units (or degrees) per second instead; the duration
    // becomes distance / speed when the tween starts.
    Tween& SetSpeedBased(bool speedBased = true);
    // Scaled game time by default; unscaled time ignores the time scale.
    Tween& SetClock(ClockKind clock);
    Tween& SetUnscaledTime(bool unscaled = true);
    // A tween that is not killed on completion stays at its end, awaits and can be restarted.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnComplete(std::function<void()> callback);
    // Runs whenever the tween ends: after its completion, on a kill, or when its target is destroyed.
    Tween& OnKill(std::function<void()> callback);
    // Paths: called with a waypoint's index as the tween reaches it (0 is the start).
    Tween& OnWaypoint(std::function<void(int)> callback);

    // Stops where it stands; with complete, jumps to the end and runs the completion first.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    // Back to the start values, delay included, paused.
    void Rewind();
    // Back to the start values and playing again, delay included.
    void Restart();

    bool IsValid() const { return static_cast<bool>(_core); }
    bool IsActive() const { return _core && !_core->IsEnded(); }
    bool IsPlaying() const { return _core && _core->IsPlaying(); }
    bool IsComplete() const { return _core && _core->IsComplete(); }
    EndReason Ended() const { return _core ? _core->Ended() : EndReason::None; }
    // Seconds of one play; for a speed-based tween known once it has started.
    double Duration() const { return _core ? _core->Duration() : 0; }

    TweenAwaiter operator co_await() const { return TweenAwaiter{_core, {}}; }
    TweenAwaiter WithCancellation(CancellationToken token) const { return TweenAwaiter{_core, std::move(token)}; }
    // A task that ends with the tween, for WhenAll and friends.
    Task<> AsTask() const;

private:
    std::shared_ptr<detail::TweenCore> _core;
};

}  // namespace engine::tween
