#pragma once
// The settings sheet: slides up from below its anchor to open and back down to close.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "presentation/audio/SoundBase.h"

class SettingsPopup : public engine::Component {
public:
    static constexpr float SlideSeconds = 0.5f;

    engine::Ref<engine::ui::RectTransform> rectTransform;
    SoundDataPtr soundData;

    // The settings button.
    void ChangeStatus();
    void Open();
    void Close();
    bool IsOpen() const { return _active; }

protected:
    void OnWake() override;

private:
    bool _active = false;
};
