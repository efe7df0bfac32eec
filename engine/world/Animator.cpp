#include "engine/world/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Animator::AddState(const std::string& name, AnimationClipPtr clip) { _states[name] = std::move(clip); }

void Animator::AddTrigger(const std::string& trigger, const std::string& state) { _triggers[trigger] = state; }

void Animator::SetTrigger(const std::string& trigger) {
    auto it = _triggers.find(trigger);
    const std::string& state = it != _triggers.end() ? it->second : trigger;
    if (!_states.count(state)) {
        Log::Error("The animator has no state for the trigger \"" + trigger + "\".", this);
        return;
    }
    Play(state);
}

bool Animator::Play(const std::string& state) {
    auto it = _states.find(state);
    if (it == _states.end()) {
        Log::Error("The animator has no state named \"" + state + "\".", this);
        return false;
    }
    _currentState = state;
    _playback.Start(it->second, Object());
    return true;
}

void Animator::Tick(const Clock& clock) {
    _playback.Advance(static_cast<float>(clock.Delta(_unscaled ? ClockKind::Unscaled : ClockKind::Scaled)), Object());
}

void Animator::OnEnable() {
    FrameTicker::Of(Object().GetRuntime()).Add(*this);
    if (!_defaultState.empty()) Play(_defaultState);
}

void Animator::OnDisable() { FrameTicker::Of(Object().GetRuntime()).Remove(*this); }

}  // namespace engine
