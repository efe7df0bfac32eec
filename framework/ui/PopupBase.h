#pragma once
// A popup: the panel's show and hide sequences without their events, and one button that hides it.
#include "framework/ui/ClipElement.h"

namespace Kelo {

class PopupBase : public ClipElement {
public:
    engine::Task<> Show() override { return PlayShow(nullptr); }
    engine::Task<> Hide() override { return PlayHide(nullptr); }
    // Ignored while a show or hide runs.
    virtual void OnButtonClick();
};

}  // namespace Kelo
