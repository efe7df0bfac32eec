#include "framework/TimeController.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Kelo {

TimeData::TimeData(const engine::Component& target_, float leftSeconds_, std::function<void()> onEnd_,
                   bool everySecond_)
    : leftSeconds(leftSeconds_), target(target_), onEnd(std::move(onEnd_)), everySecond(everySecond_) {}

bool TimeData::SendEvent() {
    if (!target || !target->IsAlive()) {
        engine::Log::Info("KELO : TimeData target is null or destroyed");
        return false;
    }
    if (onEnd) onEnd();
    return true;
}

TimeData& TimeController::CreateTimeData(const engine::Component& target, float neededSeconds,
                                         std::function<void()> onEnd) {
    timeDataArray.emplace_back(target, neededSeconds, std::move(onEnd), false);
    return timeDataArray.back();
}

void TimeController::AddTime(TimeData timeData) { timeDataArray.push_back(std::move(timeData)); }

void TimeController::OnWake() {
    HoloCreatableSingleton::OnWake();
    if (!_instance.Is(this)) return;
    if (Object().Parent()) Object().SetParent(nullptr);
    engine::KeepAcrossLoads(Object());
}

void TimeController::OnFrame() {
    if (_tick > 0) {
        _tick -= engine::Time::DeltaTime();
        return;
    }
    _tick = 1;
    Tick();
}

void TimeController::Tick() {
    // Callbacks may register timers: those wait for the next tick, and entries are reached by index since
    // the list may grow under a callback.
    std::size_t count = timeDataArray.size();
    for (std::size_t i = 0; i < count;) {
        TimeData& timer = timeDataArray[i];
        timer.leftSeconds -= 1;
        if (timer.leftSeconds <= 0) {
            TimeData ended = std::move(timer);
            timeDataArray.erase(timeDataArray.begin() + static_cast<std::ptrdiff_t>(i));
            --count;
            ended.SendEvent();
            continue;
        }
        if (timer.everySecond) {
            TimeData copy = timer;  // the callback may grow the list and move the entry
            if (!copy.SendEvent()) {
                timeDataArray.erase(timeDataArray.begin() + static_cast<std::ptrdiff_t>(i));
                --count;
                continue;
            }
        }
        ++i;
    }
}

void TimeExtensionMethods::KeCreateTimeData(const engine::Component& component, float neededSeconds,
                                            std::function<void()> onEnd, bool everySecond) {
    if (!engine::Application::IsPlaying()) return;
    TimeController::Instance()->AddTime(TimeData(component, neededSeconds, std::move(onEnd), everySecond));
}

}  // namespace Kelo
