#pragma once
// The level's grid: squares by cell index (column + row x columns, row 0 at the top) and the static
// cells under them. One board object per level; it builds the cells, lets squares fall and refills.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/tween/AnimationCurve.h"
#include "framework/LookupSingleton.h"
#include "gameplay/LevelData.h"
#include "gameplay/board/Square.h"
#include "gameplay/board/SquareStatic.h"

class FieldBoard final : public LookupSingleton<FieldBoard> {
public:
    engine::Ref<engine::SceneObject> backgroundFrame;
    engine::TemplateRef<Square> squareTemplate;
    engine::TemplateRef<SquareStatic> squareStaticTemplate;
    engine::Vector2 offset;
    float squareWidth = 1, squareHeight = 1;
    float dropSpeed = 5;
    engine::AnimationCurve dropCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    std::vector<engine::Ref<SquareStatic>> SquaresStatic;
    int order = 0;
    float scaleDuration = 0.2f;
    engine::AnimationCurve scaleEase = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    int row() const { return LevelOf().row; }
    int column() const { return LevelOf().column; }
    std::vector<SquareRef>& squaresArray() { return *_squaresArray; }
    // The array object itself: the board fills and empties it in place, and a shuffle replaces it with a
    // new one, so a holder keeps the array it took, never a dangling reference.
    std::shared_ptr<std::vector<SquareRef>> SharedSquaresArray() const { return _squaresArray; }
    void ReplaceSquaresArray(std::vector<SquareRef> squares) {
        _squaresArray = std::make_shared<std::vector<SquareRef>>(std::move(squares));
    }
    // The level this board was built for (the current level changes one frame after a win).
    const LevelData& LevelOf() const;

    engine::Task<> CreateField();
    void CreateSquare(int col, int row, bool falling, bool start, std::function<void()> onEnd);
    SquareRef GetSquare(int col, int row, bool safe) const;
    // The cell's handle without a copy, an empty one outside the board (for scans that copy few).
    const SquareRef& SquareAt(int col, int row) const;
    engine::Vector3 GetPosition(int col, int row) const;
    void GetHorizontal(int row, SquareList& squares) const;
    void GetVertical(int col, SquareList& squares) const;
    // How many squares GetHorizontal (alongRow) or GetVertical would list, without copying their handles.
    int CountPresent(bool alongRow, int index) const;
    SquareList GetAvailableSquares() const;
    SquareList ColorBallList() const;
    bool IsGrass(int col, int row) const;
    void GrassClose(int col, int row, SquareRef square);
    void CheckArray(const Square& square);
    engine::Task<> DestroySquare(int col, int row, float delay, SquareRef moveTo);
    engine::Vector2 GetCenter() const;

    // Gravity, refill and the refill's choice of egg level.
    engine::Task<> DropSquares();
    int GetEmptyRow(int col, int row) const;
    engine::Task<> CreateNewSquares();
    engine::Task<> MoveSquare(SquareRef square, engine::Vector3 pos, std::function<void()> onEnd);
    int CalculateDropNumber(int column, int row);

private:
    int Index(int col, int row) const { return col + row * column(); }
    bool IsEmpty(int index) const;

    std::shared_ptr<std::vector<SquareRef>> _squaresArray = std::make_shared<std::vector<SquareRef>>();
    LevelData _levelData;
    int _leftComboAllowed = 0;
};
