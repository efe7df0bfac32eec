#include "presentation/screens/ResultPanels.h"

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Awaitables.h"
#include "framework/GameController.h"
#include "gameplay/LevelManager.h"

namespace Kelo {

engine::Task<> HideThenLoadNewLevel(engine::Task<> hide) {
    co_await hide;
    GameController::NewSceneLoaded();
    LevelManager::Instance()->LoadNewLevel();
}

// ---- win ----

void WinPanel::Initialize() { PanelBase::Initialize(); }

engine::Task<> WinPanel::Show() {
    const int showing = ++_showing;
    engine::Task<> show = PanelBase::Show();
    co_await show;
    // Continue is re-armed only 2 s after the show, so a tap meant for the board cannot skip the screen.
    auto wait = engine::Delay(std::chrono::milliseconds(2000), cancellationToken);
    co_await wait;
    // A showing already left must not re-arm the next one, which would then skip its own 2 s.
    if (showing == _showing) _clicked = false;
}

engine::Task<> WinPanel::Hide() {
    engine::Task<> hide = PanelBase::Hide();
    co_await hide;
}

void WinPanel::OnContinueButtonClick() {
    if (!isAnimationEnded || _clicked) return;
    _clicked = true;
    ++_showing;
    HideThenLoadNewLevel(PanelBase::Hide()).Forget(*this);
}

// ---- lose ----

void LosePanel::Initialize() { PanelBase::Initialize(); }

engine::Task<> LosePanel::Show() {
    _clicked = false;
    for (const auto& pivot : emojiPivots)
        if (pivot) pivot->SetActive(false);
    if (!emojiPivots.empty()) {
        engine::At(emojiPivots, emojiIndex)->SetActive(true);
        emojiIndex = (emojiIndex + 1) % static_cast<int>(emojiPivots.size());
    }
    engine::Task<> show = PanelBase::Show();
    co_await show;
}

engine::Task<> LosePanel::Hide() {
    engine::Task<> hide = PanelBase::Hide();
    co_await hide;
}

void LosePanel::OnContinueButtonClick() {
    if (!isAnimationEnded || _clicked) return;
    _clicked = true;
    HideThenLoadNewLevel(PanelBase::Hide()).Forget(*this);
}

}  // namespace Kelo
