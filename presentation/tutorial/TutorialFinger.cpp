#include "presentation/tutorial/TutorialFinger.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransform.h"

using namespace std::chrono_literals;
using engine::CancellationToken;
using engine::Ref;
using engine::SceneObject;
using engine::Time;
using engine::Vector3;

namespace WxTutorialFinger {
namespace {
float Clamp01(double t) { return static_cast<float>(std::clamp(t, 0.0, 1.0)); }

// Calls apply with the share of duration gone by (below 1), measured in unscaled time and stepped by
// the shortest real-time wait (in practice each frame). The caller sets the end value itself.
engine::Task<> OverUnscaledTime(float duration, std::function<void(float)> apply, CancellationToken token) {
    const double startTime = Time::UnscaledTime();
    for (double elapsed = 0; elapsed < duration; elapsed = Time::UnscaledTime() - startTime) {
        apply(Clamp01(elapsed / duration));
        co_await engine::Delay(1ms, engine::ClockKind::Real, token);
    }
}
}  // namespace

void TutorialFinger::OnWake() {
    if (!cam) cam = Ref<engine::Camera>(engine::Camera::Main());
    if (!canvasGroup) {
        auto* group = Object().GetComponent<engine::ui::CanvasGroup>();
        canvasGroup = Ref<engine::ui::CanvasGroup>(group ? *group : Object().AddComponent<engine::ui::CanvasGroup>());
    }
}

Vector3 TutorialFinger::GetPosition(const SceneObject& target) const {
    if (target.GetComponent<engine::ui::RectTransform>()) return target.GetTransform().Position();
    const engine::Camera* camera = cam ? cam.TryGet() : engine::Camera::Main();
    const Vector3 world = target.GetTransform().Position();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

void TutorialFinger::Play(Ref<SceneObject> start) {
    if (!start) return Stop();
    MoveTo(GetPosition(*start));
    StopAllRoutines();
    _target = start;
    Open(true, [this, start](CancellationToken) { StartRoutine([this, start](CancellationToken token) { return Click(start, token); }); });
}

void TutorialFinger::Play(Ref<SceneObject> start, Ref<SceneObject> end) {
    if (!start || !end) return Stop();
    MoveTo(GetPosition(*start));
    StopAllRoutines();
    _target = start;
    Open(true, [this, start, end](CancellationToken) {
        StartRoutine([this, start, end](CancellationToken token) { return Lerp(start, end, token); });
    });
}

void TutorialFinger::Stop() {
    if (hand) hand->SetActive(false);
    StopAllRoutines();
    _target.Reset();
    Open(false, nullptr);
}

void TutorialFinger::Open(bool open, std::function<void(CancellationToken)> onEnd) {
    const float alpha = open ? 1.0f : 0.0f;
    StartRoutine([this, alpha, onEnd](CancellationToken token) { return FadeCanvasGroup(alpha, fadeDuration, onEnd, token); });
}

engine::Task<> TutorialFinger::FadeCanvasGroup(float target, float duration,
                                               std::function<void(CancellationToken)> onEnd, CancellationToken token) {
    if (!canvasGroup) co_return;
    const float start = canvasGroup->Alpha();
    // Scaled game time: the fade stalls while the game is paused.
    double elapsed = 0;
    while (elapsed < duration) {
        if (!canvasGroup) co_return;
        canvasGroup->SetAlpha(start + Clamp01(elapsed / duration) * (target - start));
        elapsed += Time::DeltaTime();
        co_await engine::NextFrame(token);
    }
    if (!canvasGroup) co_return;
    canvasGroup->SetAlpha(target);
    if (onEnd) onEnd(token);
}

engine::Task<> TutorialFinger::Click(Ref<SceneObject> target, CancellationToken token) {
    for (;;) {
        // A target destroyed during the loop ends it quietly; a moved one is followed from the next cycle.
        if (!target) co_return;
        MoveTo(GetPosition(*target));
        if (hand) hand->SetActive(true);
        co_await FingerDown(token);
        co_await WaitForRealSeconds(waitDelay, token);
        co_await FingerUp(token);
        co_await WaitForRealSeconds(waitDelay, token);
    }
}

engine::Task<> TutorialFinger::Lerp(Ref<SceneObject> start, Ref<SceneObject> end, CancellationToken token) {
    // The drag never switches the hand on: it shows only while the hand is already active.
    for (;;) {
        if (!start || !end) co_return;
        MoveTo(GetPosition(*start));
        Transform().SetLocalScale(Vector3::One() * fingerUpScale);
        co_await FingerDown(token);
        co_await WaitForRealSeconds(waitDelay, token);
        if (!end) co_return;
        co_await Lerper(GetPosition(*end), token);
        co_await WaitForRealSeconds(waitDelay, token);
        co_await FingerUp(token);
        co_await WaitForRealSeconds(waitDelay, token);
    }
}

engine::Task<> TutorialFinger::Lerper(Vector3 target, CancellationToken token) {
    const Vector3 from = Transform().Position();
    co_await OverUnscaledTime(
        lerpSpeed, [this, from, target](float t) { Transform().SetPosition(Vector3::Lerp(from, target, t)); }, token);
    Transform().SetPosition(target);
}

engine::Task<> TutorialFinger::FingerDown(CancellationToken token) {
    return ScaleOverUnscaledTime(fingerDownScale, fingerDownTime, token);
}

engine::Task<> TutorialFinger::FingerUp(CancellationToken token) {
    return ScaleOverUnscaledTime(fingerUpScale, fingerUpTime, token);
}

// Press and release, in unscaled time.
engine::Task<> TutorialFinger::ScaleOverUnscaledTime(float toScale, float duration, CancellationToken token) {
    const Vector3 from = Transform().LocalScale(), to = Vector3::One() * toScale;
    co_await OverUnscaledTime(
        duration, [this, from, to](float t) { Transform().SetLocalScale(Vector3::Lerp(from, to, t)); }, token);
    Transform().SetLocalScale(to);
}

engine::Task<> TutorialFinger::WaitForRealSeconds(float seconds, CancellationToken token) {
    const double end = Time::RealtimeSinceStartup() + seconds;
    co_await engine::WaitUntil([end] { return Time::RealtimeSinceStartup() >= end; }, token);
}

}  // namespace WxTutorialFinger
