#include "engine/tween/Tweens.h"

#include "engine/core/BlockCache.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine::tween {
namespace {
Tween Make(Transform& t, std::unique_ptr<detail::TweenTarget> target, float duration, Easing ease) {
    Tween tween(detail::Register(t.Object().Life(), &t, std::move(target), duration));
    return tween.SetEase(std::move(ease));
}

template <class V>
Tween MakeValue(Transform& t, std::function<V()> get, std::function<void(V)> set, V end, float duration,
                Easing ease) {
    return Make(t, std::make_unique<detail::ValueTarget<V>>(std::move(get), std::move(set), end), duration,
                std::move(ease));
}
}  // namespace

namespace detail {
std::shared_ptr<TweenCore> Register(std::shared_ptr<Lifeline> life, const void* key,
                                    std::unique_ptr<TweenTarget> target, float duration) {
    // From the block cache: a refill starts a tween per falling square.
    auto core = std::allocate_shared<TweenCore>(blocks::Allocator<TweenCore>(), std::move(life), key,
                                                std::move(target), duration);
    TweenSystem::Current().Add(core);
    return core;
}
}  // namespace detail

Tween MoveTo(Transform& t, Vector3 worldEnd, float duration, Easing ease) {
    return MakeValue<Vector3>(
        t, [&t] { return t.Position(); }, [&t](Vector3 p) { t.SetPosition(p); }, worldEnd, duration,
        std::move(ease));
}

Tween LocalMoveTo(Transform& t, Vector3 localEnd, float duration, Easing ease) {
    return MakeValue<Vector3>(
        t, [&t] { return t.LocalPosition(); }, [&t](Vector3 p) { t.SetLocalPosition(p); }, localEnd, duration,
        std::move(ease));
}

Tween ScaleTo(Transform& t, Vector3 end, float duration, Easing ease) {
    return MakeValue<Vector3>(
        t, [&t] { return t.LocalScale(); }, [&t](Vector3 s) { t.SetLocalScale(s); }, end, duration,
        std::move(ease));
}

Tween ScaleTo(Transform& t, float uniformEnd, float duration, Easing ease) {
    return ScaleTo(t, Vector3(uniformEnd, uniformEnd, uniformEnd), duration, std::move(ease));
}

Tween ScaleXTo(Transform& t, float end, float duration, Easing ease) {
    return MakeValue<float>(
        t, [&t] { return t.LocalScale().x; },
        [&t](float x) {
            Vector3 s = t.LocalScale();
            t.SetLocalScale({x, s.y, s.z});
        },
        end, duration, std::move(ease));
}

Tween ScaleYTo(Transform& t, float end, float duration, Easing ease) {
    return MakeValue<float>(
        t, [&t] { return t.LocalScale().y; },
        [&t](float y) {
            Vector3 s = t.LocalScale();
            t.SetLocalScale({s.x, y, s.z});
        },
        end, duration, std::move(ease));
}

Tween LocalRotateTo(Transform& t, Vector3 endDegrees, float duration, Easing ease) {
    return Make(t, std::make_unique<detail::EulerTarget>(t, endDegrees), duration, std::move(ease));
}

Tween PathTo(Transform& t, std::vector<Vector3> points, float duration, PathType type, int resolution,
             Easing ease) {
    return Make(t, std::make_unique<detail::PathTarget>(t, std::move(points), type, resolution, false), duration,
                std::move(ease));
}

Tween LocalPathTo(Transform& t, std::vector<Vector3> points, float duration, PathType type, int resolution,
                  Easing ease) {
    return Make(t, std::make_unique<detail::PathTarget>(t, std::move(points), type, resolution, true), duration,
                std::move(ease));
}

}  // namespace engine::tween
