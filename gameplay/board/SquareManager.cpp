#include "gameplay/board/SquareManager.h"

#include <chrono>

#include "engine/core/Input.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Physics2D.h"
#include "framework/pool/PoolController.h"
#include "gameplay/LevelManager.h"

using namespace std::chrono_literals;
namespace tw = engine::tween;
using engine::Vector3;

// ---- tap input ----

void SquareManager::OnFrame() {
    if (!LevelManager::CanClick || LevelManager::Instance()->IsLevelComplete) return;
    if (!engine::Input::GetPointerDown()) return;
    // A press that the UI took is not a tap on the board.
    if (engine::ui::EventSystem::PointerPressedOnUi()) return;

    if (SquareRef pressed = CastPointer()) {
        _mouseDownSquare = pressed;
        tw::ScaleTo(pressed->Transform(), Vector3::One() * pressed->downScale, pressed->interactionTime);
    }
    if (_mouseDownSquare)
        tw::ScaleTo(_mouseDownSquare->Transform(), Vector3::One() * _mouseDownSquare->upScale,
                    _mouseDownSquare->interactionTime);
    _mouseDownSquare.Reset();

    SquareRef square = CastPointer();
    if (!square || _clicking) return;
    if (!_acceptedSquare || _acceptedSquare == square) {
        square->OnClicked();
        ClickTimer().Forget(*this);
    }
}

SquareRef SquareManager::CastPointer() const {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {};
    const Vector3 origin = camera->ScreenToWorldPoint(engine::Input::PointerScreenPosition());
    // An orthographic camera looks along z, so the 2D cast is a point query.
    auto hit = engine::Physics2D::Raycast(origin.XY(), engine::Vector2(0, 0), 100.0f, kSquareLayerMask);
    if (!hit) return {};
    return SquareRef(hit.collider->Object().GetComponent<Square>());
}

engine::Task<> SquareManager::ClickTimer() {
    engine::Ref<SquareManager> self(*this);
    _clicking = true;
    co_await engine::Delay(400ms);
    self->_clicking = false;
}

// ---- tables and effects ----

void SquareManager::GetSprite(TargetType type, int desiredNumber, int /*count*/, engine::SpritePtr& sprite) const {
    auto pick = [&](const std::vector<engine::SpritePtr>& table) {
        return desiredNumber >= 0 && desiredNumber < static_cast<int>(table.size()) ? table[desiredNumber] : nullptr;
    };
    switch (type) {
        case TargetType::RandomSquare: sprite = randomSquareMenuSprite; break;
        case TargetType::DesiredSquare: sprite = pick(squareMenuSprites); break;
        case TargetType::Box: sprite = pick(boxSprites); break;
        case TargetType::Grass: sprite = grassSprite; break;
        default: sprite = nullptr; break;
    }
}

engine::SceneObject& SquareManager::GetBooster(SquareType type, Vector3 pos) {
    const engine::TemplatePtr* source = nullptr;
    if (type == SquareType::Helicopter) source = &HelicopterBoost;
    if (type == SquareType::VerticalExplainer) source = &VerticalBoost;
    if (type == SquareType::HorizontalExplainer) source = &HorizontalBoost;
    if (!source || !*source) return engine::CreateObject("Booster");
    engine::SceneObject& flyer = (*source)->Instantiate(&Object());
    flyer.GetTransform().SetPosition(Vector3(pos.x, pos.y, -1));
    return flyer;
}

void SquareManager::PlayPooledEffect(const std::vector<int>& table, int number, Vector3 position) {
    if (number < 0 || number >= static_cast<int>(table.size())) return;
    auto& item = Kelo::Pool::PoolController::Instance()->GetPoolItem(table[static_cast<std::size_t>(number)]);
    item.Transform().SetLocalPosition(position);
    item.Enable();
}

void SquareManager::PlayClick(int counter, Vector3 position) {
    PlayPooledEffect(squareExplosionParticleIndexes, counter, position);
}

void SquareManager::PlayExplosionParticle(int level, Vector3 position) {
    PlayPooledEffect(squareExplosionParticleIndexes, level, position);
}

void SquareManager::PlayBoxExplosionParticle(int level, Vector3 position) {
    PlayPooledEffect(boxExplosionParticleIndexes, level, Vector3(position.x, position.y, -2));
}
