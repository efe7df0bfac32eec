#pragma once
// Small scene components the game scene may carry; no game code calls them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/world/TriggerListener2D.h"
#include "framework/LookupSingleton.h"
#include "gameplay/LevelData.h"

class FieldBoard;

// Detaches its object to the scene root on its first frame.
class SetParentAfterGameStart final : public engine::Component {
protected:
    void OnFirstFrame() override;
};

// Puts the listed objects on layer 7 when a collider tagged "Wall" enters its object's trigger, and on
// layer 6 when one leaves.
class CamOpen final : public engine::Component, public engine::TriggerListener2D {
public:
    static constexpr int kOpenLayer = 7;
    static constexpr int kClosedLayer = 6;
    std::vector<engine::Ref<engine::SceneObject>> objs;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void MoveTo(int layer);
};

// Holds objects of a background; no behaviour.
class BackgroundPart final : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> array;
};

// Border pieces along the grid's outline: one per side of a cell that faces a void or the outside.
class BackgroundCreator final : public LookupSingleton<BackgroundCreator> {
public:
    engine::Vector3 offset;
    std::vector<engine::Ref<engine::SceneObject>> corners;
    std::vector<engine::Ref<engine::SceneObject>> squares;
    std::vector<engine::Vector3> positions;

    void Create(const LevelData& levelData, const FieldBoard& board);
};

// Builds a width x height frame of corner, edge and centre pieces on its first frame.
class CustomRectangel final : public engine::Component {
public:
    engine::TemplatePtr cornerPieceTemplate, edgePieceTemplate, centerPieceTemplate;
    int width = 2;
    int height = 3;

protected:
    void OnFirstFrame() override;
};
