#include "framework/ui/ExamplePopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Label.h"

namespace Kelo {

void ExamplePopup::Initialize() {
    PopupBase::Initialize();
    engine::Log::Info("Welcome Back Popup is created");
}

engine::Task<> ExamplePopup::Show() {
    scoreText->SetText(std::to_string(engine::Random::Range(0, 1000)));
    return PopupBase::Show();
}

engine::Task<> ExamplePopup::Hide() {
    engine::Log::Info("Popup Hide Called");
    return PopupBase::Hide();
}

}  // namespace Kelo
