#include "gameplay/goals/TargetGUIAttractor.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

using namespace std::chrono_literals;
namespace tw = engine::tween;
using engine::Vector3;

namespace {
// A goal slot lives on the canvas, whose positions are screen points: fly to where it shows in the world.
Vector3 WorldPointOf(engine::SceneObject& target) {
    const Vector3 p = target.GetTransform().Position();
    if (!target.GetComponent<engine::ui::RectTransform>()) return p;
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->ScreenToWorldPoint(p) : p;
}
}  // namespace

void TargetGUIAttractor::SetColor(engine::Color material, engine::Color gradient) {
    if (particleSystems.empty() || !particleSystems.front()) return;
    particleSystems.front()->SetColorOverLifetime(material, gradient);
}

void TargetGUIAttractor::Play(Vector3 start, engine::SpritePtr, TargetType, int, engine::Transform& target,
                              std::function<void()> onEnd) {
    PlayRoutine(start, engine::Ref<engine::SceneObject>(target.Object()), std::move(onEnd)).Forget(*this);
}

engine::Task<> TargetGUIAttractor::PlayRoutine(Vector3 start, engine::Ref<engine::SceneObject> target,
                                               std::function<void()> onEnd) {
    engine::Ref<TargetGUIAttractor> self(*this);
    Transform().SetLocalScale(Vector3());
    Enable();
    _isPlaying = true;
    Transform().SetPosition(start + Vector3(0, 0.5f, 0));
    tw::ScaleTo(Transform(), Vector3::One() * targetScale, 0.5f).SetDelay(0.2f);
    if (!particleSystems.empty() && particleSystems.front()) particleSystems.front()->Play();

    co_await Mover(target);

    if (onEnd) onEnd();
    self->_isPlaying = false;
    self->Disable();
}

engine::Task<> TargetGUIAttractor::Mover(engine::Ref<engine::SceneObject> target) {
    engine::Ref<TargetGUIAttractor> self(*this);
    const Vector3 a = Transform().Position();
    double t = 0;
    co_await engine::WaitSeconds(delay);
    while (t < 1) {
        TargetGUIAttractor& me = *self;
        t += me.duration > 0 ? engine::Time::DeltaTime() / me.duration : 1.0;
        const Vector3 p = WorldPointOf(*target);
        const float s = static_cast<float>(std::clamp(t, 0.0, 1.0));
        const float sag = me.curveArc * static_cast<float>(std::sin(std::numbers::pi * t));
        me.Transform().SetPosition(Vector3(a.x + (p.x - a.x) * s, a.y + (p.y - a.y) * s - sag, -2));
        co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(0.05);
}
