#pragma once
#include "engine/core/Ref.h"
#include "framework/ui/PopupBase.h"

namespace engine::ui {
class Label;
}

namespace Kelo {

// A sample popup that shows a random score.
class ExamplePopup : public PopupBase {
public:
    void Initialize() override;
    engine::Task<> Show() override;
    engine::Task<> Hide() override;

    engine::Ref<engine::ui::Label> scoreText;
};

}  // namespace Kelo
