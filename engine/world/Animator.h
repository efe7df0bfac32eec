#pragma once
// States with a clip each, entered by triggers. SetTrigger starts the state the trigger leads to (or
// the state of that name) from its beginning; the default state starts whenever the animator is
// enabled. Runs on scaled game time unless told otherwise.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/world/AnimationClip.h"
#include "engine/world/FrameTicker.h"

namespace engine {

class Animator final : public Component, public FrameTicked {
public:
    void AddState(const std::string& name, AnimationClipPtr clip);
    void AddTrigger(const std::string& trigger, const std::string& state);
    void SetDefaultState(const std::string& state) { _defaultState = state; }

    // An unknown trigger or state is logged and changes nothing.
    void SetTrigger(const std::string& trigger);
    bool Play(const std::string& state);
    const std::string& CurrentState() const { return _currentState; }
    bool IsPlaying() const { return _playback.IsPlaying(); }
    float StateTime() const { return _playback.Time(); }

    void SetUnscaledTime(bool unscaled) { _unscaled = unscaled; }
    void Tick(const Clock& clock) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::map<std::string, AnimationClipPtr> _states;
    std::map<std::string, std::string> _triggers;
    std::string _defaultState, _currentState;
    ClipPlayback _playback;
    bool _unscaled = false;
};

}  // namespace engine
