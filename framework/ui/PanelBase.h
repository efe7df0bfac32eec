#pragma once
// A screen: the clip-driven show and hide, with an event raised by each and a continue-button slot.
#include "framework/ui/ClipElement.h"

namespace Kelo {

class PanelBase : public ClipElement {
public:
    engine::Task<> Show() override { return PlayShow(&onShow); }
    engine::Task<> Hide() override { return PlayHide(&onHide); }
    virtual void OnContinueButtonClick() {}

    UIEvent<> onShow;
    UIEvent<> onHide;
};

}  // namespace Kelo
