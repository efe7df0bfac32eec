/*
 * Hooks itself into the tween phase and there ticks its members in the order they were added. A
 * Tick may add or remove members, itself included, so the list keeps its positions during a pass
 * and closes its gaps afterwards.
 */
#include "engine/world/FrameTicker.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

FrameTicker::FrameTicker(Runtime& runtime) : _runtime(runtime) {
    runtime.AddPhaseHook(FramePhase::Tweens, [this] { TickAll(); });
}

void FrameTicker::Add(FrameTicked& member) {
    if (std::find(_members.begin(), _members.end(), &member) == _members.end()) _members.push_back(&member);
}

void FrameTicker::Remove(FrameTicked& member) {
    auto it = std::find(_members.begin(), _members.end(), &member);
    if (it == _members.end()) return;
    // Erasing here would shift later members down one slot, and the running loop would skip one.
    if (_ticking)
        *it = nullptr;
    else
        _members.erase(it);
}

std::size_t FrameTicker::Count() const {
    return static_cast<std::size_t>(std::count_if(_members.begin(), _members.end(), [](auto* m) { return m; }));
}

void FrameTicker::TickAll() {
    _ticking = true;
    const Clock& clock = _runtime.GetClock();
    // Members added during the pass start next frame.
    const std::size_t count = _members.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index each time, as an Add inside Tick may reallocate the vector and invalidate
        // iterators.
        FrameTicked* member = _members[i];
        if (!member) continue;
        try {
            member->Tick(clock);
        } catch (const std::exception& e) {
            Log::Error(e.what(), dynamic_cast<const ObjectBase*>(member));
        }
    }
    _ticking = false;
    std::erase(_members, nullptr);
}

}  // namespace engine
