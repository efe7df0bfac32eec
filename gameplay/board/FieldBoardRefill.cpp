// Gravity, refill and the refill's choice of egg level.
#include <algorithm>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/FieldBoard.h"

using engine::Vector3;
namespace tw = engine::tween;

namespace {
constexpr int kOrderedWalkLimit = 300;
}  // namespace

engine::Task<> FieldBoard::DropSquares() {
    auto moving = std::make_shared<int>(0);
    const int columns = column(), rows = row();
    for (int c = 0; c < columns; ++c) {
        // Bottom up, so lower squares take the lower holes and a column keeps its order.
        for (int r = rows - 1; r >= 0; --r) {
            SquareRef s = GetSquare(c, r, false);
            if (!s || s->squareType == SquareType::None) continue;
            const int target = GetEmptyRow(s->col, s->row);
            if (target == -1) continue;
            ++*moving;
            s->row = target;
            (*_squaresArray)[static_cast<std::size_t>(Index(c, target))] = s;
            (*_squaresArray)[static_cast<std::size_t>(Index(c, r))].Reset();
            s->Object().SetName("Square " + std::to_string(c) + " " + std::to_string(target));
            MoveSquare(s, GetPosition(c, target), [moving] { --*moving; }).Forget(*this);
        }
    }
    // Named first: GCC 12 destroys a capturing lambda written inside co_await twice.
    auto landed = engine::WaitUntil([moving] { return *moving <= 0; });
    co_await landed;
}

int FieldBoard::GetEmptyRow(int col, int row) const {
    for (int r = this->row() - 1; r >= row; --r)
        if (!GetSquare(col, r, false)) return r;
    return -1;
}

engine::Task<> FieldBoard::CreateNewSquares() {
    engine::Ref<FieldBoard> self(*this);
    auto falling = std::make_shared<int>(0);
    const int columns = column(), rows = row();
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (GetSquare(c, r, false)) continue;
            ++*falling;
            // Eggs already falling go on; the remaining cells stay empty until the next build.
            if (LevelManager::IsEnd || !self) co_return;
            CreateSquare(c, r, true, false, [falling] { --*falling; });
        }
    }
    // Named first: GCC 12 destroys a capturing lambda written inside co_await twice.
    auto landed = engine::WaitUntil([falling] { return *falling <= 0; });
    co_await landed;
}

engine::Task<> FieldBoard::MoveSquare(SquareRef square, Vector3 pos, std::function<void()> onEnd) {
    if (!square) {
        if (onEnd) onEnd();
        co_return;
    }
    // onEnd runs exactly once: on landing, or when the fall is stopped early.
    auto ended = std::make_shared<bool>(false);
    auto end = [ended, onEnd] {
        if (*ended) return;
        *ended = true;
        if (onEnd) onEnd();
    };
    auto landed = std::make_shared<bool>(false);
    engine::Ref<engine::SceneObject> icon = square->IconTrans;
    const float squash = scaleDuration;
    const engine::AnimationCurve ease = scaleEase;

    auto fall = tw::LocalMoveTo(square->Transform(), pos, dropSpeed).SetSpeedBased().SetEase(dropCurve);
    fall.OnComplete([end, landed, icon, squash, ease] {
        *landed = true;
        end();
        if (!icon) return;
        engine::Transform& t = icon->GetTransform();
        const Vector3 s = t.LocalScale();
        tw::ScaleTo(t, Vector3(s.x, 0.8f, s.z), squash).SetEase(ease).SetLoops(2, tw::LoopType::Yoyo);
    });
    co_await fall;

    if (*landed) co_return;
    end();
    if (icon) tw::ScaleTo(icon->GetTransform(), Vector3::One(), 0.25f);
}

int FieldBoard::CalculateDropNumber(int column, int row) {
    bool comboTurn = false;
    if (--_leftComboAllowed <= 0) {
        comboTurn = true;
        _leftComboAllowed = _levelData.leftComboAllowed;
    }

    std::vector<int> avoid;
    const int neighbours[4][2] = {{column, row + 1}, {column, row - 1}, {column + 1, row}, {column - 1, row}};
    for (const auto& cell : neighbours) {
        SquareRef n = GetSquare(cell[0], cell[1], false);
        if (!n || n->squareType != SquareType::Normal || n->GetSameNumberSquares().size() < 2) continue;
        if (comboTurn) return n->counter;
        avoid.push_back(n->counter);
    }
    if (avoid.empty()) return _levelData.GetDropLevel();

    auto avoided = [&avoid](int level) { return std::find(avoid.begin(), avoid.end(), level) != avoid.end(); };
    int candidate = _levelData.GetDropJustOrdered(0);
    for (int i = 0; i < kOrderedWalkLimit; ++i) {
        if (!avoided(candidate)) return candidate;
        ++order;
        candidate = _levelData.GetDropJustOrdered(order);
    }
    return candidate;
}
