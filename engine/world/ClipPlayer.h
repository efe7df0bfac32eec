#pragma once
// Plays named clips on its own object, one at a time: a new clip replaces the running one. Clips run
// on scaled game time unless told otherwise; Play writes the first pose at once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/world/AnimationClip.h"
#include "engine/world/FrameTicker.h"

namespace engine {

class ClipPlayer final : public Component, public FrameTicked {
public:
    // A clip of the same name is replaced.
    void AddClip(AnimationClipPtr clip);
    bool HasClip(const std::string& name) const { return Find(name) != nullptr; }

    // Chooses the clip that Play() plays; false and an error line when there is no such clip.
    bool SetClip(const std::string& name);
    // Adds the clip when it is new, then chooses it.
    void SetClip(AnimationClipPtr clip);
    const AnimationClipPtr& Clip() const { return _current; }

    // Starts the chosen clip from its beginning; false when none is chosen.
    bool Play();
    bool Play(const std::string& name);
    // Leaves the object in its current pose.
    void Stop() { _playback.Stop(); }
    bool IsPlaying() const { return _playback.IsPlaying(); }
    bool IsPlaying(const std::string& name) const;
    float Time() const { return _playback.Time(); }

    void SetUnscaledTime(bool unscaled) { _unscaled = unscaled; }
    void Tick(const Clock& clock) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    AnimationClipPtr Find(const std::string& name) const;

    std::vector<AnimationClipPtr> _clips;
    AnimationClipPtr _current;
    ClipPlayback _playback;
    bool _unscaled = false;
};

}  // namespace engine
