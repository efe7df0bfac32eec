#include "gameplay/board/FieldBoard.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/Awaitables.h"
#include "framework/pool/PoolController.h"
#include "gameplay/CameraGridController.h"
#include "gameplay/GameCenterController.h"
#include "gameplay/LevelManager.h"

using engine::Vector3;

namespace {
std::string CellName(const char* prefix, int col, int row) {
    return std::string(prefix) + " " + std::to_string(col) + " " + std::to_string(row);
}
}  // namespace

const LevelData& FieldBoard::LevelOf() const { return _levelData; }

bool FieldBoard::IsEmpty(int index) const { return !engine::At(*_squaresArray, index, "cell"); }

// ---- the build ----

engine::Task<> FieldBoard::CreateField() {
    _levelData = LevelManager::Instance()->levelData();
    _leftComboAllowed = _levelData.leftComboAllowed;
    const int columns = column(), rows = row();
    if (columns < 1 || rows < 1)
        throw std::invalid_argument("Level \"" + _levelData.levelName + "\" has an empty grid (" +
                                    std::to_string(columns) + "x" + std::to_string(rows) + ").");
    _squaresArray->assign(static_cast<std::size_t>(columns * rows), {});
    SquaresStatic.assign(static_cast<std::size_t>(columns * rows), {});

    if (auto center = GameCenterController::Instance()) center->Create(columns, rows).Forget(*center);
    if (auto camera = CameraGridController::Instance()) camera->LevelCreated(columns, rows);

    auto inFlight = std::make_shared<int>(0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            ++*inFlight;
            CreateSquare(c, r, true, true, [inFlight] { --*inFlight; });
        }
    }

    const engine::Vector2 center = GetCenter();
    if (engine::SceneObject* parent = Object().Parent())
        parent->GetTransform().SetPosition(Vector3(center.x + offset.x, center.y + offset.y, 0));
    if (backgroundFrame) backgroundFrame->GetTransform().SetLocalPosition(Vector3(-center.x, -center.y, 0));

    // Named first: GCC 12 destroys a capturing lambda written inside co_await twice.
    auto landed = engine::WaitUntil([inFlight] { return *inFlight <= 0; });
    co_await landed;
}

void FieldBoard::CreateSquare(int col, int row, bool falling, bool start, std::function<void()> onEnd) {
    const int i = Index(col, row);
    const SquareType levelType = engine::At(_levelData.squareTypes, i, "cell");
    SquareType type = levelType;
    const int health = engine::At(_levelData.boxHealth, i, "cell");
    int counter = 1;
    if (start) {
        if (i < static_cast<int>(_levelData.levelNumbers.size())) counter = _levelData.levelNumbers[i];
    } else {
        type = SquareType::Normal;
        counter = CalculateDropNumber(col, row);
    }

    auto& item = Kelo::Pool::PoolController::Instance()->GetPoolItem(
        engine::TemplateRef<Kelo::Pool::IPoolItemBase>(squareTemplate.Ptr()));
    auto* square = dynamic_cast<Square*>(&item);
    if (!square) throw engine::MissingObjectError("The square template's pool item is not a Square.");
    square->Object().SetName(CellName("Square", col, row));
    square->Object().SetParent(&Object());

    const Vector3 pos = GetPosition(col, row);
    square->Create(engine::Ref<FieldBoard>(*this), type, col, row, counter, pos, health);
    (*_squaresArray)[static_cast<std::size_t>(i)] = SquareRef(*square);

    if (start) {
        SquareStatic& cell = squareStaticTemplate.Instantiate(&Object());
        cell.Object().SetName(CellName("Square Static", col, row));
        cell.Create(col, row, column(), this->row(), pos, levelType == SquareType::Grass);
        if (cell.tile) cell.tile->SetActive(levelType != SquareType::None);
        SquaresStatic[static_cast<std::size_t>(i)] = engine::Ref<SquareStatic>(cell);
    }

    if (falling) {
        square->Transform().SetLocalPosition(pos + Vector3(0, 3 * squareHeight, 0));
        MoveSquare(SquareRef(*square), pos, std::move(onEnd)).Forget(*this);
    } else {
        square->Transform().SetLocalPosition(pos);
        if (onEnd) onEnd();
    }
}

// ---- queries ----

SquareRef FieldBoard::GetSquare(int col, int row, bool safe) const {
    const int columns = column(), rows = this->row();
    if (safe) {
        col = std::clamp(col, 0, columns - 1);
        row = std::clamp(row, 0, rows - 1);
    }
    return SquareAt(col, row);
}

const SquareRef& FieldBoard::SquareAt(int col, int row) const {
    static const SquareRef none;
    if (col < 0 || row < 0 || col >= column() || row >= this->row()) return none;
    const auto i = static_cast<std::size_t>(col + row * column());
    return i < _squaresArray->size() ? (*_squaresArray)[i] : none;
}

Vector3 FieldBoard::GetPosition(int col, int row) const {
    return Vector3(static_cast<float>(col) * squareWidth, -static_cast<float>(row) * squareHeight, 0);
}

void FieldBoard::GetHorizontal(int row, SquareList& squares) const {
    squares.clear();
    for (int c = 0; c < column(); ++c)
        if (SquareRef s = GetSquare(c, row, false)) squares.push_back(s);
}

void FieldBoard::GetVertical(int col, SquareList& squares) const {
    squares.clear();
    for (int r = 0; r < row(); ++r)
        if (SquareRef s = GetSquare(col, r, false)) squares.push_back(s);
}

int FieldBoard::CountPresent(bool alongRow, int index) const {
    const int length = alongRow ? column() : row();
    int count = 0;
    for (int i = 0; i < length; ++i)
        if (alongRow ? SquareAt(i, index) : SquareAt(index, i)) ++count;
    return count;
}

SquareList FieldBoard::GetAvailableSquares() const {
    SquareList out;
    for (const SquareRef& s : *_squaresArray)
        if (s && (s->squareType == SquareType::Normal || s->squareType == SquareType::Box)) out.push_back(s);
    return out;
}

SquareList FieldBoard::ColorBallList() const {
    int highest = 0;
    for (const SquareRef& s : *_squaresArray)
        if (s) highest = std::max(highest, s->counter);
    const int k = engine::Random::Range(0, highest + 1);
    SquareList out;
    for (const SquareRef& s : *_squaresArray)
        if (s && s->counter == k && s->squareType == SquareType::Normal) out.push_back(s);
    return out;
}

bool FieldBoard::IsGrass(int col, int row) const {
    for (const auto& cell : SquaresStatic)
        if (cell && cell->Col == col && cell->Row == row && cell->IsGrass) return true;
    return false;
}

void FieldBoard::GrassClose(int col, int row, SquareRef /*square*/) {
    for (const auto& cell : SquaresStatic) {
        if (cell && cell->Col == col && cell->Row == row && cell->IsGrass) {
            cell->Destroy(1);
            return;
        }
    }
}

void FieldBoard::CheckArray(const Square& square) {
    SquareRef& slot = engine::At(*_squaresArray, Index(square.col, square.row), "cell");
    // Only the square's own slot: a square that has moved on must not empty its old cell's new owner.
    if (slot.Is(&square)) slot.Reset();
}

engine::Task<> FieldBoard::DestroySquare(int col, int row, float /*delay*/, SquareRef moveTo) {
    SquareRef square = GetSquare(col, row, false);
    if (!square) co_return;
    (*_squaresArray)[static_cast<std::size_t>(Index(col, row))].Reset();
    co_await square->DestroySelf(std::move(moveTo), false);
}

engine::Vector2 FieldBoard::GetCenter() const {
    bool any = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const SquareRef& s : *_squaresArray) {
        if (!s) continue;
        const Vector3 p = s->position;
        if (!any) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            any = true;
        }
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return engine::Vector2(-(minX + (maxX - minX) * 0.5f), -(minY + (maxY - minY) * 0.5f));
}
