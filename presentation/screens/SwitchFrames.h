#pragma once
// The sound and haptics switches of the settings sheet: each flips its saved flag and shows it.
#include "engine/ui/Image.h"
#include "framework/ui/UIBase.h"

namespace Kelo {

class AudioFrame : public FrameBase {
public:
    void Initialize() override;
    // Also sets the listener volume, so the switch is heard at once.
    void OnClick() override;
    void UpdateImages();

    engine::Ref<engine::ui::Image> off;
    engine::Ref<engine::ui::Image> on;
};

class HapticFrame : public FrameBase {
public:
    void Initialize() override;
    void OnClick() override;
    void UpdateImages();

    engine::Ref<engine::ui::Image> off;
    engine::Ref<engine::ui::Image> on;
};

}  // namespace Kelo
