#pragma once
// A named animation of an object's alpha, local scale and position over time. Keys interpolate
// linearly and hold their end values outside the keyed range. On an object with a RectTransform the
// position is the anchored position (x and y); on others it is the local position.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

template <class T>
struct ClipKey {
    float time = 0;
    T value{};
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, bool loop = false) : _name(std::move(name)), _loop(loop) {}

    const std::string& Name() const { return _name; }
    bool Loop() const { return _loop; }
    // The time of the last key of any track.
    float Length() const;

    // Keys may come in any order; they are sorted by time.
    AnimationClip& SetAlphaKeys(std::vector<ClipKey<float>> keys);
    AnimationClip& SetScaleKeys(std::vector<ClipKey<Vector3>> keys);
    AnimationClip& SetPositionKeys(std::vector<ClipKey<Vector3>> keys);

    std::optional<float> SampleAlpha(float time) const;
    std::optional<Vector3> SampleScale(float time) const;
    std::optional<Vector3> SamplePosition(float time) const;

    // Writes the pose at time into the object. Alpha goes to a CanvasGroup on the object when there is
    // one, else to its UI graphic, else to its sprite renderer.
    void ApplyTo(SceneObject& object, float time) const;

private:
    std::string _name;
    bool _loop;
    std::vector<ClipKey<float>> _alpha;
    std::vector<ClipKey<Vector3>> _scale;
    std::vector<ClipKey<Vector3>> _position;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// One clip running on one object: the shared core of ClipPlayer and Animator.
class ClipPlayback {
public:
    void Start(AnimationClipPtr clip, SceneObject& object);
    void Stop() { _playing = false; }
    // Moves the clock on and writes the pose; a clip that does not loop ends on its last pose.
    void Advance(float dt, SceneObject& object);
    bool IsPlaying() const { return _playing; }
    float Time() const { return _time; }
    const AnimationClipPtr& Clip() const { return _clip; }

private:
    AnimationClipPtr _clip;
    float _time = 0;
    bool _playing = false;
};

}  // namespace engine
