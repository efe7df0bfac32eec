#pragma once
// The screen under play: opened by Play and left open under the other screens.
#include "framework/ui/PanelBase.h"

namespace Kelo {

class InGamePanel : public PanelBase {};

}  // namespace Kelo
