#include "engine/world/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {
namespace {
// Sums of frame deltas fall a hair short of round times; a clip of 1 s must end on the 60th frame.
constexpr float kTimeEpsilon = 1e-4f;

float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vector3 Mix(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }

template <class T>
void SortKeys(std::vector<ClipKey<T>>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

template <class T>
std::optional<T> Sample(const std::vector<ClipKey<T>>& keys, float time) {
    if (keys.empty()) return std::nullopt;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float t = span > 0 ? (time - prev->time) / span : 1.0f;
    return Mix(prev->value, next->value, t);
}

template <class T>
float LastTime(const std::vector<ClipKey<T>>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

void ApplyAlpha(SceneObject& object, float alpha) {
    if (auto* group = object.GetComponent<ui::CanvasGroup>()) return group->SetAlpha(alpha);
    if (auto* graphic = object.GetComponent<ui::Graphic>()) return graphic->SetAlpha(alpha);
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) sprite->SetAlpha(alpha);
}
}  // namespace

float AnimationClip::Length() const { return std::max({LastTime(_alpha), LastTime(_scale), LastTime(_position)}); }

AnimationClip& AnimationClip::SetAlphaKeys(std::vector<ClipKey<float>> keys) {
    SortKeys(keys);
    _alpha = std::move(keys);
    return *this;
}

AnimationClip& AnimationClip::SetScaleKeys(std::vector<ClipKey<Vector3>> keys) {
    SortKeys(keys);
    _scale = std::move(keys);
    return *this;
}

AnimationClip& AnimationClip::SetPositionKeys(std::vector<ClipKey<Vector3>> keys) {
    SortKeys(keys);
    _position = std::move(keys);
    return *this;
}

std::optional<float> AnimationClip::SampleAlpha(float time) const { return Sample(_alpha, time); }
std::optional<Vector3> AnimationClip::SampleScale(float time) const { return Sample(_scale, time); }
std::optional<Vector3> AnimationClip::SamplePosition(float time) const { return Sample(_position, time); }

void AnimationClip::ApplyTo(SceneObject& object, float time) const {
    if (auto alpha = SampleAlpha(time)) ApplyAlpha(object, *alpha);
    if (auto scale = SampleScale(time)) object.GetTransform().SetLocalScale(*scale);
    if (auto position = SamplePosition(time)) {
        if (auto* rect = object.GetComponent<ui::RectTransform>())
            rect->SetAnchoredPosition(position->XY());
        else
            object.GetTransform().SetLocalPosition(*position);
    }
}

void ClipPlayback::Start(AnimationClipPtr clip, SceneObject& object) {
    _clip = std::move(clip);
    _time = 0;
    _playing = static_cast<bool>(_clip);
    if (!_clip) return;
    _clip->ApplyTo(object, 0);
    if (!_clip->Loop() && _clip->Length() <= 0) _playing = false;
}

void ClipPlayback::Advance(float dt, SceneObject& object) {
    if (!_playing || !_clip) return;
    _time += dt;
    const float length = _clip->Length();
    if (_clip->Loop()) {
        _time = length > 0 ? std::fmod(_time + kTimeEpsilon, length) - kTimeEpsilon : 0.0f;
        _time = std::max(_time, 0.0f);
        _clip->ApplyTo(object, _time);
        return;
    }
    if (_time + kTimeEpsilon >= length) _time = length;
    _clip->ApplyTo(object, std::min(_time, length));
    if (_time >= length) _playing = false;
}

}  // namespace engine
