#include "framework/CanvasExtensions.h"

#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"

namespace Kelo {

engine::Task<> CanvasExtensions::KeFade(engine::ui::CanvasGroup& group, bool open, float time) {
    group.SetInteractable(false);
    engine::Ref<engine::ui::CanvasGroup> held = group;
    engine::tween::FadeTo(group, open ? 1.0f : 0.0f, time).OnComplete([held, open] {
        if (!held) return;
        held->SetInteractable(open);
        held->SetBlocksRaycasts(open);
    });
    auto wait = engine::WaitSeconds(time);
    co_await wait;
    auto frame = engine::NextFrame();
    co_await frame;
}

}  // namespace Kelo
