#pragma once
// The win and lose screens. Their Continue hides the screen and, once it is gone, starts the next level
// (after a win) or the same level again (after a loss: the saved level has not moved).
#include <vector>

#include "framework/ui/PanelBase.h"

namespace Kelo {

class WinPanel : public PanelBase {
public:
    void Initialize() override;
    engine::Task<> Show() override;
    engine::Task<> Hide() override;
    void OnContinueButtonClick() override;

private:
    bool _clicked = false;
    int _showing = 0;  // counts showings, so a re-arm knows whether its showing is still the current one
};

class LosePanel : public PanelBase {
public:
    void Initialize() override;
    engine::Task<> Show() override;
    engine::Task<> Hide() override;
    void OnContinueButtonClick() override;

    std::vector<engine::Ref<engine::SceneObject>> emojiPivots;
    int emojiIndex = 0;

private:
    bool _clicked = false;
};

// The hide of panel, then the game controller's new-level step and the level manager's next level;
// nothing after the hide runs when the hide fails or is cancelled.
engine::Task<> HideThenLoadNewLevel(engine::Task<> hide);

}  // namespace Kelo
