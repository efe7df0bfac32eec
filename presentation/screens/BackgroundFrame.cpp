#include "presentation/screens/BackgroundFrame.h"

#include "engine/core/Errors.h"
#include "engine/prefs/Prefs.h"
#include "framework/save/SaveController.h"

namespace {
constexpr const char* kKey = "BackgroundIndex";
}

int BackgroundFrame::BackgroundIndex() { return engine::Prefs::GetInt(kKey); }

void BackgroundFrame::SetBackgroundIndex(int value) { engine::Prefs::SetInt(kKey, value); }

void BackgroundFrame::OnWake() {
    Instance = engine::Ref<BackgroundFrame>(*this);
    UpdateImages(true);
}

void BackgroundFrame::UpdateImages(bool start) {
    if (!start && Kelo::SaveController::LevelTotal() % 3 == 0) SetBackgroundIndex(BackgroundIndex() + 1);
    if (backgrounds.empty()) return;
    const int count = static_cast<int>(backgrounds.size());
    // A store edited by hand could hold a negative index.
    const int shown = ((BackgroundIndex() % count) + count) % count;
    backgroundImage->SetSprite(engine::At(backgrounds, shown));
}
