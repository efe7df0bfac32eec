#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine::tween {

TweenSystem::TweenSystem(Runtime& runtime) : _runtime(runtime) {
    _tweens.reserve(kReservedTweens);
    runtime.AddPhaseHook(FramePhase::Tweens, [this] { Update(); });
}

TweenSystem& TweenSystem::Current() { return Runtime::Current().GetSubsystem<TweenSystem>(); }

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (_shutDown) return tween->End(EndReason::Shutdown);
    tween->createdFrame = _runtime.GetClock().FrameCount();
    _tweens.push_back(std::move(tween));
}

void TweenSystem::Update() {
    const Clock& clock = _runtime.GetClock();
    // Tweens made while this runs are appended and first stepped next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto tween = _tweens[i];  // a callback may add tweens and move the vector
        tween->ReleaseCancelledWaiters();
        if (tween->createdFrame == clock.FrameCount()) continue;
        tween->Advance(clock.Delta(tween->clock));
    }
    std::erase_if(_tweens, [](const auto& t) { return t->IsEnded(); });
}

int TweenSystem::KillWhere(const void* key, bool all, bool complete) {
    int killed = 0;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count && i < _tweens.size(); ++i) {
        auto tween = _tweens[i];
        if (tween->IsEnded() || (!all && tween->Key() != key)) continue;
        if (!tween->TargetAlive()) {
            tween->End(EndReason::TargetLost);  // an earlier object at the same address
            continue;
        }
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::KillTweensOf(const void* key, bool complete) { return KillWhere(key, false, complete); }
int TweenSystem::KillAll(bool complete) { return KillWhere(nullptr, true, complete); }

int TweenSystem::CountOf(const void* key) const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [key](const auto& t) {
        return !t->IsEnded() && t->TargetAlive() && t->Key() == key;
    }));
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->IsEnded(); }));
}

void TweenSystem::Shutdown() {
    _shutDown = true;
    while (!_tweens.empty()) {
        auto tweens = std::move(_tweens);
        _tweens.clear();
        for (auto& t : tweens) t->End(EndReason::Shutdown);
    }
}

}  // namespace engine::tween
