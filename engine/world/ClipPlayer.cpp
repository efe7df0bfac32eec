/*
 * Holds clips by name and lets one ClipPlayback run the chosen one on the component's own object.
 * Choosing and starting are separate steps: SetClip changes only _current, so a running clip goes
 * on until Play hands the new choice to the playback. Time moves only through Tick, which the
 * FrameTicker calls while the component is enabled.
 */
#include "engine/world/ClipPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void ClipPlayer::AddClip(AnimationClipPtr clip) {
    if (!clip) return;
    for (auto& existing : _clips)
        if (existing->Name() == clip->Name()) {
            // Compared before the slot is overwritten, while it still holds the old pointer;
            // otherwise the next Play would start the replaced clip.
            if (_current == existing) _current = clip;
            existing = std::move(clip);
            return;
        }
    _clips.push_back(std::move(clip));
}

AnimationClipPtr ClipPlayer::Find(const std::string& name) const {
    for (const auto& clip : _clips)
        if (clip->Name() == name) return clip;
    return nullptr;
}

bool ClipPlayer::SetClip(const std::string& name) {
    AnimationClipPtr clip = Find(name);
    if (!clip) {
        Log::Error("The clip player has no clip named \"" + name + "\".", this);
        return false;
    }
    _current = std::move(clip);
    return true;
}

void ClipPlayer::SetClip(AnimationClipPtr clip) {
    if (!clip) {
        _current = nullptr;
        return;
    }
    AddClip(clip);
    _current = Find(clip->Name());
}

bool ClipPlayer::Play() {
    if (!_current) {
        Log::Error("The clip player has no clip to play.", this);
        return false;
    }
    _playback.Start(_current, Object());
    return true;
}

bool ClipPlayer::Play(const std::string& name) { return SetClip(name) && Play(); }

bool ClipPlayer::IsPlaying(const std::string& name) const {
    // Asks about the clip being played, not the chosen one, which may already differ.
    return _playback.IsPlaying() && _playback.Clip() && _playback.Clip()->Name() == name;
}

void ClipPlayer::Tick(const Clock& clock) {
    _playback.Advance(static_cast<float>(clock.Delta(_unscaled ? ClockKind::Unscaled : ClockKind::Scaled)), Object());
}

void ClipPlayer::OnEnable() { FrameTicker::Of(Object().GetRuntime()).Add(*this); }
void ClipPlayer::OnDisable() { FrameTicker::Of(Object().GetRuntime()).Remove(*this); }

}  // namespace engine
