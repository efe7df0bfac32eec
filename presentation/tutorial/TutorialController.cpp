#include "presentation/tutorial/TutorialController.h"

#include "framework/save/SaveController.h"

namespace {
constexpr int kTutorialStages = 4;
}  // namespace

void TutorialController::Check() {
    if (Kelo::SaveController::Tutorial() < kTutorialStages) Kelo::SaveController::SetTutorial(kTutorialStages);
}
