#pragma once
// The screen before a level: its number, its goals and the Play button.
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ui/PanelBase.h"

namespace Kelo {

class PreGamePanel : public PanelBase {
public:
    void Initialize() override;
    engine::Task<> Show() override;

    void SetLevelTag();
    void CreateGoalPanel();
    // The Play button.
    void OnClick();
    bool IsPlayLocked() const { return _isPlay; }

    std::vector<engine::Ref<engine::SceneObject>> goalPivots;
    std::vector<engine::Ref<engine::ui::Image>> goalImages;
    std::vector<engine::Ref<engine::ui::Label>> goalCounterTexts;
    engine::Ref<engine::ui::Label> levelTag;

private:
    // Two seconds of game time in which Play does nothing, so a double tap builds one level.
    engine::Task<> PlayClose();

    bool _isPlay = false;
};

}  // namespace Kelo
