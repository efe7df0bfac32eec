#include "presentation/screens/SwitchFrames.h"

#include "engine/audio/AudioListener.h"
#include "framework/save/SaveController.h"

namespace Kelo {
namespace {
// The images' objects stay active; only their graphics switch.
void ShowSwitch(const engine::Ref<engine::ui::Image>& off, const engine::Ref<engine::ui::Image>& on, bool value) {
    if (off) off->SetEnabled(!value);
    if (on) on->SetEnabled(value);
}
}  // namespace

void AudioFrame::Initialize() {
    FrameBase::Initialize();
    UpdateImages();
}

void AudioFrame::UpdateImages() { ShowSwitch(off, on, SaveController::Sound()); }

void AudioFrame::OnClick() {
    const bool sound = !SaveController::Sound();
    SaveController::SetSound(sound);
    engine::AudioListener::SetVolume(sound ? 1.0f : 0.0f);
    UpdateImages();
}

void HapticFrame::Initialize() {
    FrameBase::Initialize();
    UpdateImages();
}

void HapticFrame::UpdateImages() { ShowSwitch(off, on, SaveController::Haptic()); }

void HapticFrame::OnClick() {
    SaveController::SetHaptic(!SaveController::Haptic());
    UpdateImages();
}

}  // namespace Kelo
