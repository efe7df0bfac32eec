#include "gameplay/board/SquareStatic.h"

#include "engine/core/SceneObject.h"
#include "gameplay/GameTypes.h"
#include "gameplay/goals/TargetGUIController.h"

void SquareStatic::Create(int col, int row, int maxCol, int maxRow, engine::Vector3 pos, bool isGrass) {
    Col = col;
    Row = row;
    _maxCol = maxCol;
    _maxRow = maxRow;
    IsGrass = isGrass;
    Transform().SetLocalPosition(pos);
    if (Grass) Grass->SetActive(isGrass);
    if (effect) effect->Object().SetActive(isGrass);
}

void SquareStatic::Destroy(int counter) {
    if (effect) effect->Play();
    IsGrass = false;
    if (Grass) Grass->SetActive(false);
    const engine::Vector3 p = Transform().Position();
    TargetGUIController::RaiseTargetDestroyed(SquareType::Normal, counter, engine::Vector3(p.x, p.y, -1));
}
