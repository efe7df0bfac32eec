#include "framework/ui/PopupBase.h"

namespace Kelo {

void PopupBase::OnButtonClick() {
    if (isAnimationEnded) Hide().Forget(*this);
}

}  // namespace Kelo
