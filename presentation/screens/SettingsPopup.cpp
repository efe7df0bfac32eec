#include "presentation/screens/SettingsPopup.h"

#include "engine/tween/Tweens.h"

namespace tw = engine::tween;

void SettingsPopup::OnWake() {
    rectTransform->SetAnchoredPosition({0, -rectTransform->Size().y});
    _active = false;
}

void SettingsPopup::ChangeStatus() {
    const bool wasOpen = _active;
    _active = !_active;
    if (wasOpen)
        Close();
    else
        Open();
    if (auto sound = SoundBase::Instance()) sound->PlayOneShot(soundData);
}

// A running slide is left alone: the new one starts from wherever the sheet is.
void SettingsPopup::Open() {
    _active = true;
    tw::AnchorMoveTo(*rectTransform, {0, 0}, SlideSeconds, tw::Ease::Linear);
}

void SettingsPopup::Close() {
    _active = false;
    tw::AnchorMoveTo(*rectTransform, {0, -rectTransform->Size().y}, SlideSeconds, tw::Ease::Linear);
}
