#include "gameplay/board/Square.h"

#include <chrono>

#include "engine/core/Runtime.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "framework/KeloHaptic.h"
#include "framework/pool/PoolController.h"
#include "gameplay/LevelManager.h"
#include "gameplay/ParticleDataPivot.h"
#include "gameplay/PoolIndices.h"
#include "gameplay/board/Egg.h"
#include "gameplay/board/FieldBoard.h"
#include "gameplay/board/IconTweenAnimation.h"
#include "gameplay/board/SquareManager.h"
#include "gameplay/boosters/Booster.h"
#include "gameplay/goals/TargetGUIController.h"
// A tap plays the "Drop" effect, which the sound player owns.
#include "presentation/audio/SoundBase.h"

using namespace std::chrono_literals;
namespace tw = engine::tween;
using engine::Vector3;

namespace {

void OpenEgg(const std::array<engine::Ref<Egg>, 6>& eggs, int level) {
    engine::At(eggs, level, "egg level")->Open();
}

void SetActiveIfPresent(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

// ---- state and visuals ----

void Square::Create(engine::Ref<FieldBoard> board, SquareType type, int column, int rowIndex, int level,
                    Vector3 cellPosition, int health) {
    IsEnded = false;
    _destroyScored = false;
    squareType = type;
    boxHealth = health;
    canUpgrade = true;
    _squareManager = SquareManager::Instance();
    field = std::move(board);
    row = rowIndex;
    col = column;
    counter = level;
    position = cellPosition;

    AllEggsClose();
    if (type == SquareType::Grass) {
        SquareManager::IsGrassLevel = true;
        squareType = SquareType::Normal;
        OpenEgg(eggs, counter);
    } else if (type != SquareType::None) {
        OpenEgg(eggs, counter);
    }

    if (squareType == SquareType::Normal || squareType == SquareType::Box)
        Transform().SetLocalScale(Vector3::One());
    else if (squareType != SquareType::None && iconTweenAnimation)
        iconTweenAnimation->Restart();
    UpdateSkin(false);
}

void Square::UpdateSkin(bool isUpgrade) {
    if (_isBoosterAnim || squareType == SquareType::None) return;
    AllEggsClose();
    switch (squareType) {
        case SquareType::Box: engine::At(boxes, boxHealth - 1, "box health")->SetEnabled(true); break;
        case SquareType::HorizontalExplainer: horizontal->SetActive(true); break;
        case SquareType::VerticalExplainer: vertical->SetActive(true); break;
        case SquareType::Tnt: tnt->SetActive(true); break;
        case SquareType::Helicopter: helicopter->SetActive(true); break;
        case SquareType::ColorBall: colorball->SetActive(true); break;
        default: OpenEgg(eggs, counter); break;
    }
    if (isUpgrade) {
        tw::KillTweensOf(Transform());
        Transform().SetLocalScale(Vector3::One() * 0.7f);
        tw::ScaleTo(Transform(), Vector3::One(), 0.25f).SetEase(tw::Ease::InOutSine);
    }
}

void Square::AllEggsClose() {
    for (auto& egg : eggs)
        if (egg) egg->Close();
    for (auto& box : boxes)
        if (box) box->SetEnabled(false);
    SetActiveIfPresent(horizontal, false);
    SetActiveIfPresent(vertical, false);
    SetActiveIfPresent(tnt, false);
    SetActiveIfPresent(colorball, false);
    SetActiveIfPresent(helicopter, false);
}

// ---- tap rules ----

void Square::OnClicked() {
    if (!LevelManager::CanClick) return;
    if (squareType == SquareType::Normal && counter < 1) {
        Kelo::KeloHaptic::Failure();
        return;
    }
    if (squareType == SquareType::None || squareType == SquareType::Box) return;
    // Taps stay open while a gold egg's burst is in the air, also after it took the last move; the
    // burst's own turn then decides the level.
    if (LevelManager::MoveCount <= 0) return;

    if (squareType == SquareType::Normal || squareType == SquareType::GoldEgg) {
        SoundBase::Instance()->PlayOneShot("Drop");
        Kelo::KeloHaptic::Rigid();
        LevelManager::DecreaseMoveCount();
        _squareManager->PlayClick(counter, Transform().Position());
        if (squareType == SquareType::GoldEgg) {
            Booster::BigBang(SquareRef(*this)).Forget(*this);
            canUpgrade = false;
            return;
        }
        counter -= 1;
        if (counter == 0) canUpgrade = false;
        UpdateSkin(false);
        _squareManager->CheckField(SquareRef(*this));
        return;
    }
    // A booster fires once; taps reopened by a cascade running beside a burst must not fire it again.
    if (IsEnded) return;
    IsEnded = true;
    Booster::UseBooster(SquareRef(*this), true).Forget(*this);
}

void Square::BoosterClick() { Booster::UseBooster(SquareRef(*this), true).Forget(*this); }

// ---- merges ----

void Square::Upgrade() {
    canUpgrade = true;
    Kelo::Pool::IPoolItemBase& effect = Kelo::Pool::PoolController::Instance()->GetPoolItem(PoolIndex::kUpgradeEffect);
    effect.Transform().SetPosition(Transform().Position());
    if (auto* pivot = effect.Object().GetComponent<ParticleDataPivot>()) pivot->Set(counter - 1);
    effect.Enable();
    counter += 1;
    if (counter == 5) {
        squareType = SquareType::GoldEgg;
        OpenEgg(eggs, 5);
    } else {
        UpdateSkin(true);
    }
}

void Square::Convert(SquareType type, bool /*isMatch*/) {
    Create(field, type, col, row, counter, position, 1);
    engine::Transform& model = engine::At(eggs, counter, "egg level")->Transform();
    const Vector3 s = model.LocalScale();
    model.SetLocalScale(Vector3());
    tw::ScaleTo(model, s, convertDuration).SetEase(convertCurve).OnComplete([&model, s] { model.SetLocalScale(s); });
    Kelo::Pool::IPoolItemBase& effect = Kelo::Pool::PoolController::Instance()->GetPoolItem(PoolIndex::kConvertEffect);
    effect.Transform().SetPosition(Transform().Position());
    effect.Enable();
}

engine::Task<> Square::Damage() {
    if (boxHealth <= 0) co_return;
    SquareRef self(*this);
    boxHealth -= 1;
    tw::ScaleTo(Transform(), Vector3::One(), 0.5f).SetEase(tw::Ease::OutExpo);
    co_await engine::Delay(250ms);

    Square& me = *self;
    me._squareManager->PlayBoxExplosionParticle(me.boxHealth, me.Transform().Position());
    if (me.boxHealth <= 0) {
        TargetGUIController::RaiseTargetDestroyed(SquareType::Box, me.counter, me.Transform().Position());
        me.Create(me.field, SquareType::Normal, me.col, me.row, me.counter, me.position, 1);
        co_return;
    }
    tw::ScaleTo(me.Transform(), Vector3::One(), 0.5f);
    me.UpdateSkin(false);
}

engine::Task<> Square::DestroySelf(SquareRef moveTo, bool removeGrid) {
    SquareRef self(*this);
    IsEnded = true;
    if (removeGrid) field->CheckArray(*this);

    co_await tw::ScaleTo(Transform(), Vector3::One() * destroyEndValue, destroyDuration).SetEase(destroyCurve);

    Square& me = *self;
    if (moveTo) {
        if (!moveTo.Is(&me)) tw::ScaleTo(me.Transform(), Vector3::One() * 0.5f, 0.4f);
        const Vector3 a = me.Transform().Position();
        const Vector3 b = moveTo->Transform().Position();
        Vector3 m((a.x + b.x) / 2, (a.y + b.y) / 2, -0.5f);
        if (a.x != b.x && a.y == b.y) m.y += 0.5f;
        if (a.x == b.x) m.x += 0.5f;
        engine::At(moveTo->eggs, me.counter, "egg level")->Break();
        std::vector<Vector3> path;  // built apart: a braced list inside co_await trips GCC 12
        path.push_back(m);
        path.push_back(b);
        co_await tw::PathTo(me.Transform(), std::move(path), 0.3f, tw::PathType::CatmullRom, 10);
        self->AllEggsClose();
    } else if (me.squareType == SquareType::ColorBall) {
        if (me.ColorFinishEffect) me.ColorFinishEffect->Play();
    } else {
        me.AllEggsClose();
        me._squareManager->PlayExplosionParticle(me.counter, me.Transform().Position());
    }

    Square& after = *self;
    // A destruction started twice scores the square once.
    if (after.squareType != SquareType::ColorBall && !after._isBoosterAnim && !std::exchange(after._destroyScored, true))
        after.ScoreUpdate();
    Kelo::KeloHaptic::Rigid();
    after.Object().SetLayer(0);
    co_await engine::Delay(300ms);
    engine::Destroy(self->Object());
}

void Square::ScoreUpdate() {
    if (LevelManager::Instance()->IsLevelComplete) return;
    if (!SquareManager::IsGrassLevel) {
        TargetGUIController::RaiseTargetDestroyed(squareType, counter, Transform().Position());
        return;
    }
    if (field->IsGrass(col, row)) field->GrassClose(col, row, SquareRef(*this));
}

void Square::HelicopterDestroy() { engine::Destroy(Object()); }

// ---- neighbours ----

SquareRef Square::GetNeighbor(Direction direction, bool considerRestrictions, bool safe) const {
    static constexpr engine::Vector2 kUnit[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const auto d = static_cast<int>(direction);
    if (considerRestrictions && IsDirectionRestricted(kUnit[d])) return {};
    if (!safe && ((direction == Direction::Left && col == 0) || (direction == Direction::Top && row == 0))) return {};
    SquareRef candidate;
    switch (direction) {
        case Direction::Right: candidate = field->GetSquare(col + 1, row, safe); break;
        case Direction::Left: candidate = field->GetSquare(col - 1, row, safe); break;
        case Direction::Top: candidate = field->GetSquare(col, row - 1, safe); break;
        case Direction::Bottom: candidate = field->GetSquare(col, row + 1, safe); break;
    }
    if (!candidate || squareType == SquareType::None || candidate->squareType == SquareType::None) return {};
    return candidate;
}

bool Square::IsDirectionRestricted(engine::Vector2 dir) const {
    for (const auto& r : directionRestriction)
        if (r == dir) return true;
    return false;
}

SquareList Square::GetSameSideNeighbours(bool considerRestrictions, bool checkSquareType) const {
    SquareList out;
    for (auto d : {Direction::Right, Direction::Left, Direction::Top, Direction::Bottom}) {
        SquareRef n = GetNeighbor(d, considerRestrictions, false);
        if (!n || n->counter != counter) continue;
        if (checkSquareType && n->squareType != squareType) continue;
        out.push_back(n);
    }
    return out;
}

SquareList Square::GetSameNumberSquares() const {
    SquareList result = GetSameSideNeighbours(true, true);
    SquareList work = result;
    result.emplace_back(const_cast<Square*>(this));
    while (!work.empty()) {
        SquareRef next = work.front();
        for (const SquareRef& n : next->GetSameSideNeighbours(true, true)) {
            if (std::find(result.begin(), result.end(), n) != result.end()) continue;
            result.push_back(n);
            work.push_back(n);
        }
        work.erase(work.begin());
    }
    return result;
}

SquareList Square::GetAllNeighbors() const {
    SquareList out;
    for (auto d : {Direction::Right, Direction::Left, Direction::Top, Direction::Bottom})
        if (SquareRef n = GetNeighbor(d, true, false)) out.push_back(n);
    return out;
}

// ---- booster helpers ----

void Square::RightLeftUpDownBox() {
    auto board = FieldBoard::Instance();
    if (!board) return;
    const LevelData& level = board->LevelOf();
    auto hit = [&](int c, int r) {
        SquareRef s = board->GetSquare(c, r, false);
        if (s && s->squareType == SquareType::Box && !s->IsEnded) s->Damage().Forget(*s);
    };
    if (row < level.row - 1) hit(col, row + 1);
    if (row > 0) hit(col, row - 1);
    if (col > 0) hit(col - 1, row);
    if (col < level.column - 1) hit(col + 1, row);
}

void Square::BoosterActive() {
    if (_isBoosterAnim) return;
    _isBoosterAnim = true;
    for (auto& box : boxes)
        if (box) box->Object().SetActive(false);
    AllEggsClose();
}

void Square::ColorBoostEffectPlay() {
    ScoreUpdate();
    if (colorball)
        tw::LocalRotateTo(colorball->GetTransform(), Vector3(-90, -90, -180), 0.25f)
            .SetEase(tw::Ease::Linear)
            .SetLoops(4, tw::LoopType::Incremental);
    if (ColorEffect) ColorEffect->Play();
    if (ColorFinishEffect) ColorFinishEffect->Object().SetParent(nullptr);
}

engine::Task<> Square::ColorBallBoostPlay(Vector3 startPos) {
    SquareRef self(*this);
    if (colorBoostMatchEffect) {
        engine::SceneObject& fx = colorBoostMatchEffect->Instantiate(nullptr);
        fx.GetTransform().SetPosition(Vector3(startPos.x, startPos.y, -1));
        const Vector3 target = Transform().Position();
        co_await tw::MoveTo(fx.GetTransform(), Vector3(target.x, target.y, -1), 10.0f).SetSpeedBased();
    }
    // Another effect may have taken the egg during the flight.
    if (!self || self->IsEnded) co_return;
    auto board = FieldBoard::Instance();
    if (!board) co_return;
    try {
        co_await engine::WaitSeconds(0.25, board->DestroyToken());
    } catch (const engine::CancelledError&) {
        co_return;  // the board went first
    }
    if (!self || self->IsEnded) co_return;
    co_await self->DestroySelf({}, true);
    if (self) self->RightLeftUpDownBox();
}

void Square::Hint(bool enable) {
    if (!hintScaleTransform) return;
    engine::Transform& t = hintScaleTransform->GetTransform();
    if (enable) {
        tw::ScaleTo(t, Vector3::One() * hintScale, hintScaleDuration)
            .SetEase(hintScaleCurve)
            .SetLoops(-1, tw::LoopType::Yoyo);
    } else {
        tw::KillTweensOf(t);
        t.SetLocalScale(Vector3::One());
    }
}

void Square::SetStatue(bool enable) {
    const auto& colors = enable ? spriteActiveColors : spriteDisableColors;
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i] && i < colors.size()) sprites[i]->SetColor(colors[i]);
}

void Square::DownAnim() { tw::ScaleTo(Transform(), Vector3::One() * downScale, interactionTime); }
void Square::UpAnim() { tw::ScaleTo(Transform(), Vector3::One() * upScale, interactionTime); }
