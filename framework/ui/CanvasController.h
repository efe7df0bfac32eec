#pragma once
#include "framework/HoloSingleton.h"

namespace Kelo {

// Keeps the UI canvas across scene loads; the instance clears the head-up-display events when it goes.
class CanvasController : public HoloSingleton<CanvasController> {
protected:
    void OnWake() override;
    void OnDestroyed() override;
};

}  // namespace Kelo
