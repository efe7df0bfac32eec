#include "presentation/tutorial/UIMaskExtensions.h"

#include "engine/core/Runtime.h"
#include "presentation/tutorial/UIMaskController.h"

namespace Kelo {
namespace {
// The controller to forward to: none outside a running engine, or when the scene has none.
UIMaskController* Controller() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    return UIMaskController::Instance().TryGet();
}
}  // namespace

void UIMaskExtensions::SetMaskToImage(engine::ui::Image& image, std::function<void()> onClick, bool closeOnClick,
                                      bool sizeAsSquare) {
    if (UIMaskController* mask = Controller()) mask->SetMaskToImage(image, std::move(onClick), closeOnClick, sizeAsSquare);
}

void UIMaskExtensions::SetMaskToCircle(engine::ui::Image& image, std::function<void()> onClick, engine::Vector2 size,
                                       bool closeOnClick) {
    SetMaskToCircle(image, std::move(onClick), size, {0, 0}, closeOnClick);
}

void UIMaskExtensions::SetMaskToCircle(engine::ui::Image& image, std::function<void()> onClick, engine::Vector2 size,
                                       engine::Vector2 positionOffset, bool closeOnClick) {
    if (UIMaskController* mask = Controller())
        mask->SetMaskToCircle(image, std::move(onClick), size, positionOffset, closeOnClick);
}

}  // namespace Kelo
