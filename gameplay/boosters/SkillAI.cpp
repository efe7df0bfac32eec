#include "gameplay/boosters/SkillAI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "engine/world/Camera.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/FieldBoard.h"
#include "gameplay/board/SquareManager.h"
#include "gameplay/boosters/ShuffleMidIcon.h"
// The shuffle icon that spins during a shuffle lives in the scene's UI data.
#include "presentation/screens/UIDataContainer.h"

using engine::Vector3;

namespace {

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Spherical interpolation of two points seen as vectors from the origin: the direction turns along the
// arc between them while the length changes linearly.
Vector3 Slerp(Vector3 from, Vector3 to, float t) {
    const float fromLength = from.Magnitude(), toLength = to.Magnitude();
    if (fromLength < 1e-6f || toLength < 1e-6f) return Vector3::Lerp(from, to, t);
    const Vector3 a = from / fromLength, b = to / toLength;
    const float cosine = std::clamp(Dot(a, b), -1.0f, 1.0f);
    Vector3 side = b - a * cosine;
    if (side.Magnitude() < 1e-6f) {
        if (cosine > 0) return a * (fromLength + (toLength - fromLength) * t);
        // Opposite directions: any arc will do; turn through a perpendicular.
        side = std::fabs(a.x) < 0.9f ? Vector3(0, -a.z, a.y) : Vector3(-a.y, a.x, 0);
    }
    side = side / side.Magnitude();
    const float angle = std::acos(cosine) * t;
    const Vector3 direction = a * std::cos(angle) + side * std::sin(angle);
    return direction * (fromLength + (toLength - fromLength) * t);
}

bool KeepsItsCell(const SquareRef& square) {
    return square->squareType == SquareType::None || square->squareType == SquareType::Box;
}

Vector3 ScreenCentre() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return Vector3(0, 0, 0);
    const Vector3 p = camera->Object().GetTransform().Position();
    return Vector3(p.x, p.y, 0);
}

// Eggs, gold eggs and boosters one by one in index order, each into a cell drawn uniformly among the
// free ones; boxes and voids stay where they are.
std::vector<SquareRef> Deal(const std::vector<SquareRef>& squares) {
    std::vector<SquareRef> dealt(squares.size());
    for (std::size_t j = 0; j < squares.size(); ++j)
        if (squares[j] && KeepsItsCell(squares[j])) dealt[j] = squares[j];
    const int length = static_cast<int>(squares.size());
    for (const SquareRef& square : squares) {
        if (!square || KeepsItsCell(square)) continue;
        int b = engine::Random::Range(0, length);
        while (engine::At(dealt, b, "shuffle cell")) b = engine::Random::Range(0, length);
        dealt[static_cast<std::size_t>(b)] = square;
    }
    return dealt;
}

SquareRef FirstPresent(const std::vector<SquareRef>& squares) {
    for (const SquareRef& square : squares)
        if (square) return square;
    return {};
}

}  // namespace

void SkillAI::RefreshBoard() {
    if (_fieldBoard) return;
    if (auto levels = LevelManager::Instance()) _fieldBoard = levels->CreatedBoard();
    if (!_fieldBoard) _fieldBoard = FieldBoard::Instance();
}

void SkillAI::UseSkill(SkillType skillType) {
    RefreshBoard();
    LevelManager::CanClick = false;
    if (skillType == SkillType::Shuffle) Shuffle().Forget("SkillAI::Shuffle");
}

engine::Task<> SkillAI::Shuffle() {
    LevelManager::CanClick = false;
    engine::Ref<FieldBoard> board = _fieldBoard;
    auto manager = SquareManager::Instance();
    if (!board || !manager) {
        // Nothing was moved, so nothing would ever reopen taps.
        engine::Log::Error("The shuffle found no board to shuffle.");
        LevelManager::CanClick = true;
        co_return;
    }
    engine::Ref<ShuffleMidIcon> icon;
    if (auto data = UIDataContainer::Instance()) icon = data->shuffleObject;
    if (icon) icon->Open();

    const std::vector<SquareRef> squares = board->squaresArray();
    Vector3 center = ScreenCentre();
    float time = 0;
    while (time <= 1) {
        time += engine::Time::DeltaTime();
        const float t = std::min(time, 1.0f);
        for (const SquareRef& square : squares)
            if (square) square->Transform().SetPosition(Slerp(square->Transform().Position(), center, t));
        co_await engine::NextFrame();
    }

    if (icon) co_await icon->Rotate();

    std::vector<SquareRef> newSquares = Deal(squares);
    const int columns = std::max(board->column(), 1);
    for (std::size_t j = 0; j < newSquares.size(); ++j) {
        const SquareRef& square = newSquares[j];
        if (!square) continue;
        square->row = static_cast<int>(j) / columns;
        square->col = static_cast<int>(j) % columns;
        square->position = Vector3(static_cast<float>(square->col) * board->squareWidth,
                                   -static_cast<float>(square->row) * board->squareHeight, 0);
    }
    board->ReplaceSquaresArray(newSquares);

    const SquareRef first = FirstPresent(newSquares);
    center = first ? first->Transform().LocalPosition() : Vector3(0, 0, 0);
    time = 0;
    while (time <= 1) {
        time += 2 * engine::Time::DeltaTime();
        const float t = std::clamp(time, 0.0f, 1.0f);
        for (const SquareRef& square : newSquares)
            if (square) square->Transform().SetLocalPosition(center + (square->position - center) * t);
        co_await engine::NextFrame();
    }

    if (icon) icon->Close();
    if (auto squaresManager = SquareManager::Instance()) squaresManager->CheckField({});
}
