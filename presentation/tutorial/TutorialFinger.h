#pragma once
// The tutorial's pointing hand on the screen-space canvas. Play(start) fades it in over a target and
// loops a tap gesture; Play(start, end) loops a drag from one target to another; Stop() hides the hand
// and fades out. Fades run on scaled game time; press, release and drag on unscaled time; the pauses on
// real time, so the gesture goes on while the game is paused. Targets are held weakly: a target that is
// destroyed ends the loop quietly.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/Camera.h"

namespace WxTutorialFinger {

class TutorialFinger final : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    float fingerDownScale = 0.825f;
    float fingerUpScale = 1;
    float waitDelay = 0.2f;       // seconds, each pause of the gestures
    float fingerDownTime = 0.5f;  // seconds
    float fingerUpTime = 0.5f;    // seconds
    float lerpSpeed = 10;         // seconds the drag takes (a duration, despite the name)
    float fadeDuration = 0.1f;    // seconds
    engine::Ref<engine::SceneObject> hand;

    void Play(engine::Ref<engine::SceneObject> start);
    void Play(engine::Ref<engine::SceneObject> start, engine::Ref<engine::SceneObject> end);
    void Stop();

    // The loop's current target, for tests and the simulator's trace; none while stopped.
    engine::Ref<engine::SceneObject> Target() const { return _target; }

protected:
    void OnWake() override;

private:
    // Screen point of a target: a UI rect's world position is already one; a world object goes
    // through cam.
    engine::Vector3 GetPosition(const engine::SceneObject& target) const;
    void MoveTo(engine::Vector3 screen) { Transform().SetPosition(screen); }
    // Fades to alpha 1 (open) or 0, then calls onEnd.
    void Open(bool open, std::function<void(engine::CancellationToken)> onEnd);

    engine::Task<> Click(engine::Ref<engine::SceneObject> target, engine::CancellationToken token);
    engine::Task<> Lerp(engine::Ref<engine::SceneObject> start, engine::Ref<engine::SceneObject> end,
                        engine::CancellationToken token);
    engine::Task<> Lerper(engine::Vector3 target, engine::CancellationToken token);
    engine::Task<> FingerDown(engine::CancellationToken token);
    engine::Task<> FingerUp(engine::CancellationToken token);
    engine::Task<> ScaleOverUnscaledTime(float toScale, float duration, engine::CancellationToken token);
    engine::Task<> FadeCanvasGroup(float target, float duration, std::function<void(engine::CancellationToken)> onEnd,
                                   engine::CancellationToken token);
    static engine::Task<> WaitForRealSeconds(float seconds, engine::CancellationToken token);

    engine::Ref<engine::SceneObject> _target;
};

}  // namespace WxTutorialFinger

using WxTutorialFinger::TutorialFinger;
