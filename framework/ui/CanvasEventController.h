#pragma once
// The head-up display's two events: the new gold total and the moves left.
#include "framework/ui/UIEvent.h"

namespace Kelo {

struct CanvasEventController {
    static inline UIEvent<int> onGoldChanged;
    static inline UIEvent<int> OnMoveCountChanged;

    static void RemoveAllListeners() {
        OnMoveCountChanged.RemoveAllListeners();
        onGoldChanged.RemoveAllListeners();
    }
};

}  // namespace Kelo
