#include "gameplay/board/SquareSkin.h"

#include "engine/core/Errors.h"
#include "gameplay/board/SquareManager.h"

SquareSkin::SquareSkin(engine::Ref<engine::SpriteRenderer> spriteRenderer, engine::Ref<engine::ui::Label> text,
                       engine::Ref<SquareManager> squareManager)
    : text(std::move(text)), spriteRenderer(std::move(spriteRenderer)), _squareManager(std::move(squareManager)) {}

void SquareSkin::SetCounter(SquareType type, int counter) {
    const SquareManager& manager = *_squareManager;
    auto booster = [&](int index) { return engine::At(manager.boosterSprites, index, "booster sprite"); };
    engine::SpritePtr sprite;
    switch (type) {
        case SquareType::Normal: sprite = engine::At(manager.squareSprites, counter, "egg sprite"); break;
        case SquareType::Box: sprite = engine::At(manager.boxSprites, counter - 1, "box sprite"); break;
        case SquareType::HorizontalExplainer: sprite = booster(0); break;
        case SquareType::VerticalExplainer: sprite = booster(1); break;
        case SquareType::Tnt: sprite = booster(2); break;
        case SquareType::Helicopter: sprite = booster(3); break;
        case SquareType::ColorBall: sprite = booster(4); break;
        default: break;
    }
    spriteRenderer->SetSprite(std::move(sprite));
}
