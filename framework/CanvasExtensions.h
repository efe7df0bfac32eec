#pragma once
// Fading a UI group in or out as one awaitable step.
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"

namespace Kelo {

struct CanvasExtensions {
    // Input stops at once; the flags follow `open` when the alpha tween completes. Completes `time` seconds
    // of game time plus one frame later, whether or not the group still exists; nothing cancels it.
    static engine::Task<> KeFade(engine::ui::CanvasGroup& group, bool open, float time);
};

}  // namespace Kelo
