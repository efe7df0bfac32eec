#pragma once
// Tweens of transforms, plain values and UI objects. Each returns a handle to a tween that starts in the
// next frame on scaled game time, measures its start values then, holds its target weakly (a destroyed
// target ends it quietly) and can be keyed for kill-all by the object it animates.
#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTargets.h"

namespace engine {
class Transform;
}

namespace engine::tween {

// Transforms; the tween is keyed by the transform.
Tween MoveTo(Transform& transform, Vector3 worldEnd, float duration, Easing ease = {});
Tween LocalMoveTo(Transform& transform, Vector3 localEnd, float duration, Easing ease = {});
Tween ScaleTo(Transform& transform, Vector3 end, float duration, Easing ease = {});
Tween ScaleTo(Transform& transform, float uniformEnd, float duration, Easing ease = {});
Tween ScaleXTo(Transform& transform, float end, float duration, Easing ease = {});
Tween ScaleYTo(Transform& transform, float end, float duration, Easing ease = {});
// Local Euler angles in degrees, each axis the shorter way round.
Tween LocalRotateTo(Transform& transform, Vector3 endDegrees, float duration, Easing ease = {});

// From the position at the start through points (the start is waypoint 0, points[i] waypoint i + 1);
// a Catmull-Rom path is sampled with resolution points per segment. Length is measured in 3D.
Tween PathTo(Transform& transform, std::vector<Vector3> points, float duration, PathType type = PathType::Linear,
             int resolution = 10, Easing ease = {});
Tween LocalPathTo(Transform& transform, std::vector<Vector3> points, float duration,
                  PathType type = PathType::Linear, int resolution = 10, Easing ease = {});

// Any value behind a getter and a setter; owner is the object whose destruction ends the tween and the
// key for kill-all. The getter and setter run only while owner exists.
template <class Owner>
Tween FloatTo(const Owner& owner, std::function<float()> get, std::function<void(float)> set, float end,
              float duration, Easing ease = {}) {
    Tween t(detail::MakeValueTween<float>(owner, std::move(get), std::move(set), end, duration));
    return t.SetEase(std::move(ease));
}

// UI objects, by what they offer rather than by type: alpha of canvas groups and images, anchored
// position of rect transforms.
template <class T>
concept HasAlpha = requires(T& t, const T& c, float a) {
    { c.Alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

template <class T>
concept HasAnchoredPosition = requires(T& t, const T& c, Vector2 p) {
    { c.AnchoredPosition() } -> std::convertible_to<Vector2>;
    t.SetAnchoredPosition(p);
};

template <HasAlpha T>
Tween FadeTo(T& target, float alpha, float duration, Easing ease = {}) {
    T* p = &target;
    return FloatTo(
        target, [p] { return static_cast<float>(p->Alpha()); }, [p](float a) { p->SetAlpha(a); }, alpha, duration,
        std::move(ease));
}

template <HasAnchoredPosition T>
Tween AnchorMoveTo(T& target, Vector2 end, float duration, Easing ease = {}) {
    T* p = &target;
    Tween t(detail::MakeValueTween<Vector2>(
        target, [p] { return static_cast<Vector2>(p->AnchoredPosition()); },
        [p](Vector2 v) { p->SetAnchoredPosition(v); }, end, duration));
    return t.SetEase(std::move(ease));
}

// Kills every tween keyed by target (for transform tweens: the transform); returns how many.
template <class T>
int KillTweensOf(const T& target, bool complete = false) {
    return TweenSystem::Current().KillTweensOf(&target, complete);
}

// Running tweens keyed by target.
template <class T>
int TweenCount(const T& target) {
    return TweenSystem::Current().CountOf(&target);
}

template <class T>
bool IsTweening(const T& target) {
    return TweenCount(target) > 0;
}

}  // namespace engine::tween
