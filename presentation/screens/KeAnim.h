#pragma once
// Designer-placed animations of a scene object: move to another object, turn, grow. Each plays when its
// object is enabled (Enable) or only when called (Script), and reports its end through onComplete and
// then OnEnd.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "framework/ui/UIEvent.h"

namespace engine {
class Transform;
}

enum class KeAnimType { Enable = 0, Script = 1 };

class KeAnimBase {
public:
    using Callback = std::function<void()>;
    virtual ~KeAnimBase() = default;
    virtual void Play() = 0;
    virtual void Play(engine::Transform& target) = 0;
    virtual const Callback& OnEnd() const = 0;
    virtual void SetOnEnd(Callback callback) = 0;
    virtual bool IsLooping() const = 0;
};

// Common settings and the end report.
class KeAnimComponent : public engine::Component, public KeAnimBase {
public:
    KeAnimType animType = KeAnimType::Enable;
    float duration = 0.5f;
    // Unset, a designer gets an even pace.
    engine::tween::Easing curve = engine::tween::Ease::Linear;
    float delay = 0;
    Kelo::UIEvent<> onComplete;

    const Callback& OnEnd() const override { return _onEnd; }
    void SetOnEnd(Callback callback) override { _onEnd = std::move(callback); }
    bool IsLooping() const override { return false; }

protected:
    void OnEnable() override;
    virtual bool PlaysOnEnable() const { return true; }
    // onComplete, then OnEnd when set.
    void RaiseEnd() const;

private:
    Callback _onEnd;
};

class KeMove : public KeAnimComponent {
public:
    engine::Ref<engine::SceneObject> target;
    // With it, duration is the average speed in units per second.
    bool speedBased = false;

    void Play() override;
    // Moves to that transform instead; raises only onComplete.
    void Play(engine::Transform& destination) override;

protected:
    bool PlaysOnEnable() const override { return static_cast<bool>(target); }

private:
    void MoveTo(engine::Vector3 destination, bool raiseOnEnd);
};

class KeRotate : public KeAnimComponent {
public:
    engine::Vector3 endValue{1, 1, 1};
    // Plays; -1 for ever.
    int cycle = 1;
    engine::tween::LoopType cycleMode = engine::tween::LoopType::Incremental;
    bool speedBased = false;

    void Play() override;
    void Play(engine::Transform&) override { Play(); }
    bool IsLooping() const override { return cycle == -1; }
};

class KeScale : public KeAnimComponent {
public:
    engine::Vector3 startScale{0, 0, 0};
    engine::Vector3 endScale{1, 1, 1};
    bool setScaleAtStart = true;

    void Play() override;
    void Play(engine::Transform&) override { Play(); }
};
