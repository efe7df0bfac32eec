#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {
// Holds the callable in its own frame for as long as the routine runs, and pins the component.
Task<> RunHeld(Component& /*owner*/, std::function<Task<>(CancellationToken)> routine, CancellationToken token) {
    co_await routine(std::move(token));
}
}  // namespace

Component::~Component() {
    _destroySource.Cancel();
    _routineSource.Cancel();
    // Freed without the runtime's removal (an object made while its scene unloaded): leave no dangling slot.
    if (_frameSlot >= 0 && _object) _object->GetRuntime().ForgetFrameSlot(_frameSlot);
}

SceneObject& Component::Object() const {
    if (!_object) throw MissingObjectError("The " + ShortTypeName(typeid(*this)) + " on " + _removedName +
                                           " has been destroyed.");
    return *_object;
}

Transform& Component::Transform() const { return Object().GetTransform(); }
const std::string& Component::Name() const { return Object().Name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    SceneObject& object = Object();
    _enabled = enabled;
    object.GetRuntime().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _enableCalled; }

void Component::StartRoutine(const std::function<Task<>(CancellationToken)>& routine) {
    if (!Object().ActiveInHierarchy()) {
        Log::Error("A routine could not be started because the object " + Name() + " is inactive.", this);
        return;
    }
    _routinesStarted = true;
    RunHeld(*this, routine, _routineSource.Token()).Forget(*this);
}

void Component::StopAllRoutines() {
    if (!_routinesStarted) return;  // no token out there: nothing to tell, nothing to allocate
    _routineSource.Cancel();
    _routineSource.Renew();
    _routinesStarted = false;
}

int Component::InvokeRepeating(std::function<void()> call, double delay, double period) {
    return Object().GetRuntime().GetScheduler().AddRepeating(*this, std::move(call), delay, period);
}

void Component::CancelInvoke() {
    if (_object) _object->GetRuntime().GetScheduler().CancelRepeatingOf(*this);
}

std::string Component::DescribeForLog() const {
    return (_object ? _object->Name() : _removedName) + " (" + ShortTypeName(typeid(*this)) + ")";
}

}  // namespace engine
