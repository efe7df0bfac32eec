#include "framework/IntervalUpdater.h"

#include <chrono>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Awaitables.h"

Kelo::UIEvent<>& IntervalUpdater::OnIntervalElapsed() {
    if (!_onIntervalElapsed) _onIntervalElapsed = std::make_shared<Kelo::UIEvent<>>();
    return *_onIntervalElapsed;
}

void IntervalUpdater::OnWake() {
    if (!Instance().Is(this)) return;
    if (Object().Parent()) Object().SetParent(nullptr);
    engine::KeepAcrossLoads(Object());
    OnIntervalElapsed().RemoveAllListeners();
    _onIntervalElapsed = std::make_shared<Kelo::UIEvent<>>();
    Beat(DestroyToken()).Forget(*this);
}

engine::Task<> IntervalUpdater::Beat(engine::CancellationToken destroyed) {
    const std::chrono::milliseconds delay(static_cast<int>(_interval) * 1000);
    while (engine::Application::IsPlaying()) {
        // The wait itself is not cancelled: the token is looked at after it.
        auto wait = engine::Delay(delay);
        co_await wait;
        if (destroyed.IsCancelled()) co_return;
        // Held while raising, so a listener that wakes a new instance cannot free the event under us.
        auto event = _onIntervalElapsed;
        event->Invoke();
    }
}
