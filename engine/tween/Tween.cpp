#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Errors.h"

namespace engine::tween {

bool TweenAwaiter::await_ready() {
    if (token.IsCancelled()) return cancelled = true;
    if (!core) return true;
    if (core->IsEnded()) result = core->Ended();
    else if (core->IsComplete()) result = EndReason::Completed;
    return result != EndReason::None;
}

void TweenAwaiter::await_suspend(std::coroutine_handle<> h) {
    core->AddWaiter(detail::TweenWaiter{h, token, &result, &cancelled});
}

bool TweenAwaiter::await_resume() const {
    // The runtime ending counts as a cancellation, so the awaiting routine ends quietly.
    if (cancelled || result == EndReason::Shutdown) throw CancelledError();
    return result == EndReason::Completed;
}

Tween& Tween::SetEase(Easing easing) {
    if (_core) _core->easing = std::move(easing);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_core) _core->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (_core) _core->loops = count, _core->loopType = type;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (_core) _core->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetClock(ClockKind clock) {
    if (_core) _core->clock = clock;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) { return SetClock(unscaled ? ClockKind::Unscaled : ClockKind::Scaled); }

Tween& Tween::SetAutoKill(bool autoKill) {
    if (_core) _core->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (IsActive()) _core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (IsActive()) _core->onKill = std::move(callback);
    return *this;
}

Tween& Tween::OnWaypoint(std::function<void(int)> callback) {
    if (IsActive()) _core->onWaypoint = std::move(callback);
    return *this;
}

// Each call holds its own share of the state: a callback may drop the handle it was called through.
void Tween::Kill(bool complete) {
    if (auto core = _core) core->Kill(complete);
}
void Tween::Complete() {
    if (auto core = _core) core->Complete();
}
void Tween::Pause() {
    if (_core) _core->Pause();
}
void Tween::Play() {
    if (_core) _core->Play();
}
void Tween::Rewind() {
    if (auto core = _core) core->Rewind(true);
}
void Tween::Restart() {
    if (auto core = _core) core->Rewind(false);
}

namespace {
// Takes the handle by value so the task never reads a handle that has gone.
Task<> AwaitTween(Tween tween) { co_await tween; }
}  // namespace

Task<> Tween::AsTask() const { return AwaitTween(*this); }

}  // namespace engine::tween
