#include "framework/ui/UIBase.h"

#include "engine/core/SceneObject.h"

namespace Kelo {

void FrameBase::Initialize() { Object().SetActive(true); }

}  // namespace Kelo
