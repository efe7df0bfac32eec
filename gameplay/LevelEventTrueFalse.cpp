#include "gameplay/LevelEventTrueFalse.h"

#include "framework/save/SaveController.h"

void LevelEventTrueFalse::OnEnable() {
    if (Kelo::SaveController::LevelTotal() < targetLevel) onFalse.Invoke();
    else onTrue.Invoke();
}
