#include "gameplay/boosters/Booster.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "framework/KeloHaptic.h"
#include "framework/pool/PoolController.h"
#include "framework/save/SaveController.h"
#include "gameplay/CameraShake.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PoolIndices.h"
#include "gameplay/board/FieldBoard.h"
#include "gameplay/board/SquareManager.h"
// Rockets play a booster sound, which the sound player owns.
#include "presentation/audio/SoundBase.h"

using namespace std::chrono_literals;
namespace tw = engine::tween;
using engine::Vector3;

namespace {
constexpr float kRocketReachX = 15, kRocketReachY = 20, kRocketSpeed = 7.5f;

bool IsGone(const SquareRef& s) { return !s || s->IsEnded; }

void PlaceEffect(Kelo::Pool::IPoolItemBase& item, Vector3 at) {
    item.Transform().SetPosition(at);
    item.Enable();
}
}  // namespace

void Booster::Shake() {
    if (auto shake = CameraShake::Instance()) shake->RandomShake();
}

FieldBoard& Booster::Board() {
    if (!_fieldBoard) {
        _fieldBoard = FieldBoard::Instance();
        if (!_fieldBoard) throw engine::MissingObjectError("Booster: no board in the scene");
        _token = _fieldBoard->DestroyToken();
    }
    return *_fieldBoard;
}

// ---- dispatch ----

engine::Task<> Booster::UseBooster(SquareRef square, bool gameSequence) {
    if (!square || (square->IsEnded && !gameSequence)) co_return;
    square->IsEnded = true;
    Board();
    LevelManager::CanClick = false;

    try {
        switch (square->squareType) {
            case SquareType::HorizontalExplainer: co_await DestroyRow(square); break;
            case SquareType::VerticalExplainer: co_await DestroyColumn(square); break;
            case SquareType::Tnt:
                if (Kelo::SaveController::Level() == kTntTutorialLevelIndex && StopTutorialFinger) StopTutorialFinger();
                co_await DestroyTnt(square);
                break;
            case SquareType::Helicopter: co_await DestroyHelicopter(square); break;
            case SquareType::ColorBall: co_await ColorBall(square); break;
            case SquareType::None:
            case SquareType::Normal:
            case SquareType::Box: co_return;
            default: break;
        }
    } catch (const engine::CancelledError&) {
        throw;
    } catch (const std::exception& e) {
        // A faulty effect must not leave the tapped booster's taps closed for good: log it, and the
        // tapped booster still refills and restarts the check below.
        if (!gameSequence) throw;
        engine::Log::Error(std::string("Booster effect failed: ") + e.what());
    }
    if (!gameSequence || _token.IsCancelled()) co_return;
    co_await RefillAndCheck();
}

engine::Task<> Booster::RefillAndCheck() {
    engine::Ref<FieldBoard> board = _fieldBoard;
    engine::CancellationToken token = _token;
    if (!board || token.IsCancelled()) co_return;
    co_await board->DropSquares();
    if (token.IsCancelled() || !board) co_return;
    co_await board->CreateNewSquares();
    if (token.IsCancelled()) co_return;
    Kelo::KeloHaptic::Rigid();
    co_await engine::NextFrame();
    if (auto manager = SquareManager::Instance()) manager->CheckField({});
}

// ---- hit machinery ----

engine::Task<> Booster::Task(SquareRef square, SquareList des, engine::Ref<Kelo::Pool::Pool> expPool, float delay) {
    const Vector3 from = square ? square->Transform().Position() : Vector3();
    std::vector<float> distance;
    for (const SquareRef& s : des) distance.push_back(s ? Vector3::Distance(s->Transform().Position(), from) : 0.0f);
    std::vector<std::size_t> order(des.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return distance[a] < distance[b]; });

    std::vector<engine::Task<>> hits;
    for (std::size_t i : order) {
        const SquareRef& s = des[i];
        if (IsGone(s) || s == square || s->squareType == SquareType::None) continue;
        hits.push_back(Hit(s, expPool));
        co_await engine::WaitSeconds(delay);
    }
    co_await engine::WhenAll(std::move(hits));
}

engine::Task<> Booster::Hit(SquareRef select, engine::Ref<Kelo::Pool::Pool> expPool) {
    if (IsGone(select)) co_return;
    co_await engine::Delay(100ms);
    if (!select) co_return;
    FieldBoard& board = Board();
    if (expPool) PlaceEffect(expPool->GetItem(), select->Transform().Position());

    switch (select->squareType) {
        case SquareType::Normal: co_await board.DestroySquare(select->col, select->row, 0, {}); break;
        case SquareType::Box: select->Damage().Forget(*select); break;
        case SquareType::HorizontalExplainer:
        case SquareType::VerticalExplainer:
        case SquareType::Tnt:
        case SquareType::Helicopter: co_await UseBooster(select, false); break;
        default: break;  // colour balls and gold eggs stay untouched
    }
}

// ---- rockets ----

engine::Task<> Booster::DestroyRow(SquareRef square) { return DestroyLine(std::move(square), true); }

engine::Task<> Booster::DestroyColumn(SquareRef square) { return DestroyLine(std::move(square), false); }

engine::Task<> Booster::DestroyLine(SquareRef square, bool alongRow) {
    if (auto sound = SoundBase::Instance()) sound->PlayOneShotBooster("Expander-Booster");
    Shake();
    square->BoosterActive();

    auto& pools = *Kelo::Pool::PoolController::Instance();
    const Vector3 at = square->Transform().Position();
    for (float sign : {1.0f, -1.0f}) {
        engine::Transform& flyer = pools.GetPoolItem(PoolIndex::kRocketFlyer).Transform();
        // A pooled flyer returns before its flight ends; its old flight must not steer the new one.
        tw::KillTweensOf(flyer);
        flyer.SetPosition(at);
        const Vector3 step = alongRow ? Vector3(sign * kRocketReachX, 0, 0) : Vector3(0, sign * kRocketReachY, 0);
        // Forward along the flight: +x is the picture's forward on a row, +y turned from it on a column.
        const float angle = alongRow ? (sign > 0 ? 0.0f : 180.0f) : (sign > 0 ? 90.0f : -90.0f);
        flyer.SetLocalEulerAngles(Vector3(0, 0, angle));
        tw::MoveTo(flyer, at + step, kRocketSpeed).SetSpeedBased();
    }

    FieldBoard& board = Board();
    SquareList line;
    if (alongRow) board.GetHorizontal(square->row, line);
    else board.GetVertical(square->col, line);
    SquareList nearPart, farPart;
    const int own = alongRow ? square->col : square->row;
    for (const SquareRef& s : line) {
        if (!s || s->IsEnded) continue;
        const int at = alongRow ? s->col : s->row;
        if (at < own) nearPart.push_back(s);
        else if (at > own) farPart.push_back(s);
    }

    engine::Task<> nearTask = Task(square, std::move(nearPart), {}, 0);
    engine::Task<> farTask = Task(square, std::move(farPart), {}, 0);
    board.DestroySquare(square->col, square->row, 0, {}).Forget("rocket");
    co_await engine::WhenAll(std::move(nearTask), std::move(farTask));
    co_await engine::WaitSeconds(0.25, _token);
}

// ---- TNT ----

engine::Task<> Booster::DestroyTnt(SquareRef square) {
    if (!square) co_return;
    if (square->TntAnim) square->TntAnim->SetTrigger("Bomb");
    Board().CheckArray(*square);
    co_await engine::Delay(500ms);
    if (!square) co_return;

    if (square->tnt) square->tnt->SetActive(false);
    PlaceEffect(Kelo::Pool::PoolController::Instance()->GetPoolItem(PoolIndex::kTntBlast), square->Transform().Position());
    Shake();  // the blast is seen and felt, not heard: a TNT plays no booster sound

    FieldBoard& board = Board();
    SquareList targets;
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
            SquareRef s = board.GetSquare(square->col + dc, square->row + dr, false);
            if (s && !s->IsEnded && s != square && std::find(targets.begin(), targets.end(), s) == targets.end())
                targets.push_back(s);
        }
    }
    board.CheckArray(*square);
    co_await Task(square, std::move(targets), {}, 0);
    if (square) square->DestroySelf({}, false).Forget("tnt");
}
