#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() {
    _destroySource.Cancel();
    _routineSource.Cancel();
}

Transform& Component::Transform() const { return _object->GetTransform(); }
const std::string& Component::Name() const { return _object->Name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    _object->GetRuntime().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _enableCalled; }

void Component::StartRoutine(const std::function<Task<>(CancellationToken)>& routine) {
    routine(_routineSource.Token()).Forget(*this);
}

void Component::StopAllRoutines() {
    _routineSource.Cancel();
    _routineSource = CancellationSource();
}

int Component::InvokeRepeating(std::function<void()> call, double delay, double period) {
    return _object->GetRuntime().GetScheduler().AddRepeating(*this, std::move(call), delay, period);
}

void Component::CancelInvoke() { _object->GetRuntime().GetScheduler().CancelRepeatingOf(*this); }

std::string Component::DescribeForLog() const {
    return (_object ? _object->Name() : std::string("?")) + " (" + ShortTypeName(typeid(*this)) + ")";
}

}  // namespace engine
