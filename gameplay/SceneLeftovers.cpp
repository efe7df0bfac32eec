#include "gameplay/SceneLeftovers.h"

#include "engine/core/SceneObject.h"
#include "engine/world/Collider2D.h"
#include "gameplay/board/FieldBoard.h"

using engine::Vector3;

void SetParentAfterGameStart::OnFirstFrame() { Object().SetParent(nullptr); }

void CamOpen::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.Object().CompareTag("Wall")) MoveTo(kOpenLayer);
}

void CamOpen::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.Object().CompareTag("Wall")) MoveTo(kClosedLayer);
}

void CamOpen::MoveTo(int layer) {
    for (const auto& o : objs) o->SetLayer(layer);
}

void BackgroundCreator::Create(const LevelData& levelData, const FieldBoard& board) {
    const int columns = levelData.column, rows = levelData.row;
    auto isVoid = [&](int c, int r) {
        if (c < 0 || r < 0 || c >= columns || r >= rows) return true;
        return engine::At(levelData.squareTypes, c + r * columns, "cell") == SquareType::None;
    };
    struct Side {
        int dc, dr;
        float angle;
        float sx, sy;
    };
    const float w = board.squareWidth, h = board.squareHeight;
    const Side sides[] = {{0, -1, 0, 0, h / 2}, {0, 1, 180, 0, -h / 2}, {-1, 0, 90, -w / 2, 0}, {1, 0, -90, w / 2, 0}};
    std::size_t next = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (isVoid(c, r)) continue;
            for (const Side& side : sides) {
                if (!isVoid(c + side.dc, r + side.dr)) continue;
                engine::SceneObject& piece = *engine::At(squares, static_cast<long long>(next++), "border piece");
                if (side.dr != -1) piece.GetTransform().SetLocalEulerAngles(Vector3(0, 0, side.angle));
                piece.GetTransform().SetLocalPosition(Vector3(c * w + side.sx, -r * h + side.sy, 0));
                piece.SetActive(true);
            }
        }
    }
}

void CustomRectangel::OnFirstFrame() {
    for (int x = 0; x < width; ++x) {
        for (int z = 0; z < height; ++z) {
            const bool left = x == 0, right = x == width - 1, bottom = z == 0, top = z == height - 1;
            const engine::TemplatePtr* piece = &edgePieceTemplate;
            float b = 0, c = 0;
            if (left && bottom) piece = &cornerPieceTemplate, b = -180;
            else if (bottom && right) piece = &cornerPieceTemplate, b = 90;
            else if (left && top) piece = &cornerPieceTemplate, b = -90;
            else if (right && top) piece = &cornerPieceTemplate, b = 180, c = -180;
            else if (!left && !right && !bottom && !top) piece = &centerPieceTemplate;
            else if (right) b = 90;
            else if (top) b = 0;
            else if (bottom) b = -180;
            else b = -90;
            if (!*piece) continue;
            engine::SceneObject& made = (*piece)->Instantiate(&Object());
            made.GetTransform().SetPosition(Vector3(static_cast<float>(x), 0, static_cast<float>(z)));
            made.GetTransform().SetLocalEulerAngles(Vector3(-90, b, c));
        }
    }
}
