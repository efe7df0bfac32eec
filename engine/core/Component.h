#pragma once
// A behaviour on a scene object. The engine calls its hooks at the moments they are named after:
// OnWake once when first active, OnEnable / OnDisable as it becomes active and enabled or stops being so,
// OnFirstFrame once before its first OnFrame, OnFrame every frame, OnDestroyed when removed.
// Only components that override OnFrame are visited each frame: the base OnFrame, run once, takes its
// component off the frame list for good (so an override must not call it).
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace engine {

// A cancellation source that makes its shared state only when the first token is taken: most components
// never hand out a token, and two allocations per component showed in every object build. A token taken
// after the cancellation is cancelled, as one of an eager source would be.
class LazyCancellationSource {
public:
    void Cancel() noexcept {
        _cancelled = true;
        if (_source) _source->Cancel();
    }
    CancellationToken Token() const {
        if (!_source) {
            _source.emplace();
            if (_cancelled) _source->Cancel();
        }
        return _source->Token();
    }
    // Tokens taken from now on are new and live; earlier ones stay as they were.
    void Renew() noexcept {
        _source.reset();
        _cancelled = false;
    }

private:
    mutable std::optional<CancellationSource> _source;
    bool _cancelled = false;
};

class SceneObject;
class Transform;
class Runtime;

class Component : public ObjectBase {
public:
    ~Component() override;

    // Throws MissingObjectError once the component has been removed (a routine of it may still run).
    SceneObject& Object() const;
    engine::Transform& Transform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsWoken() const { return _woken; }
    // False once removed at the end of the frame of its Destroy.
    bool IsAlive() const { return _object != nullptr; }

    // Fires when this component is removed; valid also before it has ever woken.
    CancellationToken DestroyToken() const { return _destroySource.Token(); }

    // A routine of this component: it gets a token that fires on StopAllRoutines, on deactivation of the
    // object and on destruction. The callable is kept alive until the routine ends, so a capturing lambda
    // is safe. On an inactive object nothing starts and an error is logged.
    void StartRoutine(const std::function<Task<>(CancellationToken)>& routine);
    void StopAllRoutines();

    // Calls call after delay seconds of game time, then every period seconds, until cancelled or destroyed.
    int InvokeRepeating(std::function<void()> call, double delay, double period);
    void CancelInvoke();

    std::string DescribeForLog() const override;

protected:
    Component() = default;

    virtual void OnWake() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() { _noFrameHook = true; }
    virtual void OnDisable() {}
    virtual void OnDestroyed() {}
    virtual void OnFocusLost() {}
    virtual void OnQuit() {}

private:
    friend class Runtime;
    friend class SceneObject;

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _woken = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not since
    bool _started = false;       // OnFirstFrame ran
    bool _firstFramePending = false;
    bool _constructionPending = false;  // added inside a construction scope, not yet activated
    bool _routinesStarted = false;      // a token of _routineSource has been handed out
    bool _noFrameHook = false;          // OnFrame is the base one: kept off the frame list
    int _frameSlot = -1;
    std::string _removedName;  // the object's name, for log lines after removal
    LazyCancellationSource _destroySource;
    LazyCancellationSource _routineSource;
};

}  // namespace engine
