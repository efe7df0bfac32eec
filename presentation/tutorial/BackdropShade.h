#pragma once
// The tutorial's backdrop is a world picture, so the canvas draws over it and a see-through head-up
// display would stay lit on the dark board, its captions lost on the dark behind them. While the
// backdrop shows, this dims the listed UI as a whole, so it reads as lying behind the backdrop.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class BackdropShade final : public engine::Component {
public:
    // Disabled while the backdrop is hidden; enabled, each multiplies its subtree by alpha.
    std::vector<engine::Ref<engine::ui::CanvasGroup>> groups;
    // What shows of the shaded UI: what the backdrop lets through of the board.
    float alpha = 1;

    // Adds a group to the object and to groups, dimmed at once if the backdrop already shows.
    void Shade(engine::SceneObject& ui);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(bool shown);
};
