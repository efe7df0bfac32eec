#include "framework/ui/CanvasController.h"

#include "framework/ui/CanvasEventController.h"

namespace Kelo {

void CanvasController::OnWake() {
    HoloSingleton::OnWake();
    if (_instance && !_instance.Is(this)) {
        engine::Destroy(Object());
        return;
    }
    engine::KeepAcrossLoads(Object());
    _instance = this;
}

void CanvasController::OnDestroyed() {
    if (_instance.Is(this)) CanvasEventController::RemoveAllListeners();
}

}  // namespace Kelo
