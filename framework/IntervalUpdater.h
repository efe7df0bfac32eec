#pragma once
// Raises one global event every second of game time, for listeners that need a slow beat.
#include <memory>

#include "engine/tasks/Task.h"
#include "framework/LookupSingleton.h"
#include "framework/ui/UIEvent.h"

class IntervalUpdater : public LookupSingleton<IntervalUpdater> {
public:
    // Made on first use; the instance's wake replaces it with an empty one.
    static Kelo::UIEvent<>& OnIntervalElapsed();

protected:
    void OnWake() override;

private:
    engine::Task<> Beat(engine::CancellationToken destroyed);

    static inline std::shared_ptr<Kelo::UIEvent<>> _onIntervalElapsed;
    static inline float _interval = 1;
};
