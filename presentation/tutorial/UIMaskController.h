#pragma once
// The spotlight overlay: a canvas whose mask image cuts one hole, over a UI image, through a circle or
// through the image's own shape; a click button lies exactly over the hole and an info text beside it.
// How the mask cuts the overlay (an inverse mask on the dimmed backdrop, its shape the mask image), the
// overlay's colour, the button's look and the text's style are the scene's; these operations only shape
// and place the two images and the text.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Kelo {

// The side of the hole on which the info text is placed.
enum class TextAlignment { Top = 0, Bottom = 1, Left = 2, Right = 3 };

class UIMaskController final : public engine::Component {
public:
    // The first controller in the scene, inactive ones included; empty, with an error line on every
    // such call, when there is none.
    static engine::Ref<UIMaskController> Instance();

    // A circular hole of the given size over the target's centre, moved by positionOffset.
    void SetMaskToCircle(engine::ui::Image& targetImage, std::function<void()> onClick, engine::Vector2 size,
                         engine::Vector2 positionOffset, bool closeOnClick = true);
    // A hole in the target's own shape; sizeAsSquare makes it a square of the target's longer side.
    void SetMaskToImage(engine::ui::Image& targetImage, std::function<void()> onClick, bool closeOnClick = true,
                        bool sizeAsSquare = false);
    void SetText(const std::string& value, engine::Vector2 positionOffset,
                 TextAlignment alignment = TextAlignment::Bottom);
    // Places the info text beside the current hole.
    void SetTextPosition(TextAlignment alignment = TextAlignment::Bottom);

    engine::Vector2 LastTextOffset() const { return _lastTextOffset; }

    // Editor values.
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<engine::ui::Image> maskImage;
    engine::Ref<engine::ui::Image> maskButtonImage;
    engine::Ref<engine::ui::Button> maskButton;
    engine::SpritePtr maskDefaultSprite;
    engine::Vector2 defaultTextOffset{0, -150};
    engine::Ref<engine::ui::Label> infoText;

protected:
    void OnWake() override;

private:
    // Shows the overlay and makes the button's one listener.
    void Open(std::function<void()> onClick, bool closeOnClick);

    static inline engine::Ref<UIMaskController> _instance;
    engine::Vector2 _lastTextOffset{0, 0};
};

}  // namespace Kelo
