#pragma once
// Shows or hides things by the player's level number: each time it is enabled it raises onFalse while
// the saved level number is below targetLevel, and onTrue from it on.
#include "engine/core/Component.h"
#include "framework/ui/UIEvent.h"

class LevelEventTrueFalse final : public engine::Component {
public:
    int targetLevel = 3;
    Kelo::UIEvent<> onTrue;
    Kelo::UIEvent<> onFalse;

protected:
    void OnEnable() override;
};
