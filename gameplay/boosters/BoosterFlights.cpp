// The helicopter, the colour ball and the gold egg's burst.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "framework/pool/PoolController.h"
#include "gameplay/CameraShake.h"
#include "gameplay/PoolIndices.h"
#include "gameplay/board/FieldBoard.h"
#include "gameplay/board/SquareManager.h"
#include "gameplay/boosters/Booster.h"
// The helicopter and colour ball play booster sounds, which the sound player owns.
#include "presentation/audio/SoundBase.h"

using namespace std::chrono_literals;
namespace tw = engine::tween;
using engine::Vector3;

namespace {
constexpr int kPathPoints = 10;
constexpr float kHelicopterSpeed = 6, kFlyerSpeed = 6;
constexpr int kBurstStaggerMs = 250;

void PlayFan(const SquareRef& square) {
    if (square->HelicopterFanEffeck) square->HelicopterFanEffeck->Play();
}
}  // namespace

// ---- helicopter ----

engine::Task<> Booster::DestroyHelicopter(SquareRef square) {
    FieldBoard& board = Board();
    board.CheckArray(*square);
    if (auto sound = SoundBase::Instance()) sound->PlayOneShotBooster("Fan-Booster");
    engine::Ref<Kelo::Pool::Pool> hitPool(Kelo::Pool::PoolController::Instance()->GetPool(PoolIndex::kHelicopterHit));

    SquareList neighbours;
    const int c = square->col, r = square->row;
    for (auto [dc, dr] : {std::pair{0, 1}, std::pair{0, -1}, std::pair{-1, 0}, std::pair{1, 0}}) {
        SquareRef s = board.GetSquare(c + dc, r + dr, false);
        if (s && !s->IsEnded) neighbours.push_back(s);
    }

    tw::ScaleTo(square->Transform(), 1.2f, 0.25f).SetLoops(2, tw::LoopType::Yoyo);
    PlayFan(square);
    if (square->HelicopterFan)
        tw::LocalRotateTo(square->HelicopterFan->GetTransform(), Vector3(0, 0, 180), 0.25f)
            .SetEase(tw::Ease::Linear)
            .SetLoops(-1, tw::LoopType::Incremental);
    co_await Task(square, std::move(neighbours), hitPool, 0);

    SquareRef target = GetRandomSquare();
    if (!target) {
        // Nothing left to fly to: the helicopter just leaves.
        square->HelicopterDestroy();
        co_return;
    }
    square->row = target->row;
    square->col = target->col;
    square->position = target->position;
    std::vector<Vector3> path = GenerateCurvedPathPoints(square->Transform().Position(), target->Transform().Position(), kPathPoints);

    auto pathEnd = std::make_shared<bool>(false);
    tw::ScaleTo(square->Transform(), 1.0f, 0.1f);
    PlayFan(square);
    engine::Ref<engine::SceneObject> heli(square->Object());
    tw::PathTo(square->Transform(), std::move(path), kHelicopterSpeed, tw::PathType::CatmullRom, 10)
        .SetSpeedBased()
        .OnWaypoint([heli](int i) {
            if ((i == 1 || i == kPathPoints) && heli) tw::ScaleTo(heli->GetTransform(), 1.0f, 0.1f).SetEase(tw::Ease::OutBack);
        })
        .OnKill([pathEnd] { *pathEnd = true; });  // a kill too, so a lost tween cannot stall the flight
    auto landed = engine::WaitUntil([pathEnd] { return *pathEnd; }, _token);
    co_await landed;
    co_await engine::WaitSeconds(0.1, _token);
    Shake();
    square->HelicopterDestroy();

    // A target that another effect of the chain is already clearing is not cleared twice.
    if (!target || (target->IsEnded && target->squareType != SquareType::Box)) co_return;
    if (target->squareType == SquareType::Box) {
        co_await target->Damage();
        co_return;
    }
    co_await engine::WaitSeconds(0.25, _token);
    if (!target || target->IsEnded) co_return;
    co_await target->DestroySelf({}, true);
}

SquareRef Booster::GetRandomSquare() {
    const SquareList available = Board().GetAvailableSquares();
    SquareList boxes;
    for (const SquareRef& s : available)
        if (s->squareType == SquareType::Box) boxes.push_back(s);
    const SquareList& from = boxes.empty() ? available : boxes;
    if (from.empty()) return {};
    return engine::At(from, engine::Random::Range(0, static_cast<int>(from.size())), "random square");
}

std::vector<Vector3> Booster::GenerateCurvedPathPoints(Vector3 start, Vector3 end, int numberOfPoints) {
    const int n = std::max(0, numberOfPoints);
    std::vector<Vector3> points;
    points.reserve(static_cast<std::size_t>(n) + 2);
    points.push_back(start);
    const float dx = end.x - start.x, dy = end.y - start.y;
    const bool alongX = std::abs(dx) > std::abs(dy);
    const float bulge = (alongX ? dx : dy) > 0 ? -2.0f : 2.0f;
    constexpr float kPi = 3.1415927f;
    for (int i = 1; i <= n; ++i) {
        const float t = std::clamp(static_cast<float>(i) / static_cast<float>(n + 1), 0.0f, 1.0f);
        const Vector3 p = Vector3::Lerp(start, end, t);
        const float s = bulge * std::sin(t * kPi);
        if (alongX) points.emplace_back(p.x, p.y + s, -2.0f);
        else points.emplace_back(std::clamp(p.x + s, -3.0f, 3.0f), p.y, -2.0f);
    }
    points.emplace_back(end.x, end.y, -1.0f);
    return points;
}

// ---- colour ball ----

engine::Task<> Booster::ColorBall(SquareRef square) {
    if (auto sound = SoundBase::Instance()) sound->PlayOneShotBooster("Expander-Booster");
    const SquareList eggs = Board().ColorBallList();
    square->ColorBoostEffectPlay();
    const Vector3 ballAt = square->Transform().Position();
    co_await engine::Delay(500ms);

    // Other effects run beside the ball: an egg they have taken is skipped, and so is the ball's own
    // end once something else has removed it.
    std::vector<engine::Task<>> effects;
    for (const SquareRef& egg : eggs) {
        if (egg && !egg->IsEnded) effects.push_back(egg->ColorBallBoostPlay(ballAt));
        co_await engine::Delay(100ms);
    }
    Shake();
    co_await engine::Delay(500ms);
    co_await engine::NextFrame(_token);
    co_await engine::WaitSeconds(0.25, _token);
    co_await engine::Delay(750ms);
    if (square) co_await square->DestroySelf({}, true);
    co_await engine::WhenAll(std::move(effects));
}

// ---- gold egg burst ----

namespace {
struct Burst {
    int inFlight = 0;
    std::vector<engine::Task<>> landings;
};
}  // namespace

engine::Task<> Booster::BigBang(SquareRef sq) {
    FieldBoard& board = Board();
    allSquares = board.squaresArray();
    SquareList candidates;
    for (const SquareRef& s : allSquares)
        if (s && !s->IsEnded && s->squareType == SquareType::Normal) candidates.push_back(s);
    SquareList picks;
    // With fewer than three plain eggs the burst fires what it can.
    while (picks.size() < 3 && !candidates.empty()) {
        const int r = engine::Random::Range(0, static_cast<int>(candidates.size()));
        picks.push_back(candidates[static_cast<std::size_t>(r)]);
        candidates.erase(candidates.begin() + r);
    }

    auto burst = std::make_shared<Burst>();
    auto manager = SquareManager::Instance();
    const Vector3 from = sq->Transform().Position();
    constexpr SquareType kKinds[] = {SquareType::HorizontalExplainer, SquareType::VerticalExplainer, SquareType::Tnt};
    for (std::size_t k = 0; k < picks.size(); ++k) {
        const SquareType kind = kKinds[k];
        SquareRef target = picks[k];
        engine::SceneObject* made = nullptr;
        if (kind == SquareType::Tnt) {
            if (manager->TntBoost) {
                made = &manager->TntBoost->Instantiate(&manager->Object());
                made->GetTransform().SetPosition(Vector3(from.x, from.y, -1));
            } else {
                made = &engine::CreateObject("Booster", &manager->Object());
            }
        } else {
            made = &manager->GetBooster(kind, from);
        }
        engine::Ref<engine::SceneObject> flyer(*made);
        burst->inFlight += 1;
        const Vector3 to = target->Transform().Position();
        const int delay = static_cast<int>(k) * kBurstStaggerMs;
        // OnKill runs on arrival and also when the flyer goes early, so the count always comes down.
        tw::LocalMoveTo(made->GetTransform(), Vector3(to.x, to.y, -1), kFlyerSpeed)
            .SetSpeedBased()
            .OnKill([burst, target, kind, flyer, delay] {
                burst->landings.push_back(End(target, kind, flyer, delay));
                burst->inFlight -= 1;
            });
    }

    sq->counter = 0;
    sq->AllEggsClose();
    sq->Convert(SquareType::Normal, false);

    auto allLanded = engine::WaitUntil([burst] { return burst->inFlight == 0; });
    co_await allLanded;
    co_await engine::WhenAll(std::move(burst->landings));
    co_await RefillAndCheck();
}

engine::Task<> Booster::End(SquareRef square, SquareType squareType, engine::Ref<engine::SceneObject> obj, int delay) {
    if (!square) {
        if (obj) obj->SetActive(false);
        co_return;
    }
    square->Convert(squareType, false);
    if (obj) obj->SetActive(false);
    co_await engine::Delay(std::chrono::milliseconds(delay));
    co_await UseBooster(square, false);
}
