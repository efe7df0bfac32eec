#pragma once
// Countdown timers ticked once per second of game time, each owned by a component and dropped with it.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/HoloSingleton.h"

namespace Kelo {

class TimeData {
public:
    TimeData(const engine::Component& target, float leftSeconds, std::function<void()> onEnd, bool everySecond);

    // Calls onEnd unless the owner is gone; false (with a line) when it is.
    bool SendEvent();

    float leftSeconds;
    engine::Ref<const engine::Component> target;
    std::function<void()> onEnd;
    bool everySecond;
};

class TimeController : public HoloCreatableSingleton<TimeController> {
public:
    TimeData& CreateTimeData(const engine::Component& target, float neededSeconds, std::function<void()> onEnd);
    void AddTime(TimeData timeData);

    std::vector<TimeData> timeDataArray;  // in registration order

protected:
    void OnWake() override;
    void OnFrame() override;

private:
    void Tick();

    float _tick = 0;
};

struct TimeExtensionMethods {
    // Registers a timer owned by component, only while the game runs; makes the controller when needed.
    static void KeCreateTimeData(const engine::Component& component, float neededSeconds, std::function<void()> onEnd,
                                 bool everySecond = false);
};

}  // namespace Kelo
