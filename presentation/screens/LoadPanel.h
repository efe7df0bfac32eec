#pragma once
// The loading screen between levels: one hint, held panelDuration seconds, then it starts to hide.
#include <vector>

#include "framework/ui/PanelBase.h"

class LoadPanel : public Kelo::PanelBase {
public:
    engine::Task<> Show() override;

    // At least three: level numbers 2, 3 and 4 show hints 0, 1 and 2.
    std::vector<engine::Ref<engine::SceneObject>> hints;
    float panelDuration = 3;

    // The hint a level number shows; draws at random, never repeating the last random or fixed hint 2.
    int ChooseHint(int levelTotal);

private:
    int _lastLevel = -1;
};
