#include "game/scene/BoosterContent.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/world/SpriteRenderer.h"
#include "gameplay/board/SquareManager.h"

namespace game {
namespace {

// In front of the board, which sits at depth 0.
constexpr float kFlyerDepth = -0.2f;

engine::TemplatePtr MakeFlyerTemplate(const std::string& name, engine::SpritePtr sprite) {
    return engine::MakeTemplate(name, [sprite](engine::SceneObject& root) {
        engine::SceneObject& picture = engine::CreateObject("Picture", &root);
        picture.GetTransform().SetLocalPosition(engine::Vector3(0, 0, kFlyerDepth));
        picture.AddComponent<engine::SpriteRenderer>().SetSprite(sprite);
    });
}

}  // namespace

void SetBoosterTemplates(SquareManager& squares, const Content& content) {
    squares.HorizontalBoost = MakeFlyerTemplate("Horizontal Boost", content.Sprite("RocketHorizontal"));
    squares.VerticalBoost = MakeFlyerTemplate("Vertical Boost", content.Sprite("RocketVertical"));
    squares.HelicopterBoost = MakeFlyerTemplate("Helicopter Boost", content.Sprite("Helicopter"));
    squares.TntBoost = MakeFlyerTemplate("Tnt Boost", content.Sprite("Tnt"));
}

}  // namespace game
