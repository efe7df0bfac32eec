#pragma once
// A screen-space overlay canvas. Its layout is made for a 1080 x 1920 reference screen and scaled
// by the smaller of width / 1080 and height / 1920, so the whole reference layout always fits: on a
// portrait screen of the reference shape that is simply matching the width. The canvas drives its
// own transform (centre of the screen, uniform scale), so UI world positions are screen pixels with
// the origin bottom left. Canvases draw in order of SortingOrder, later on top; ties keep the order
// in which they were enabled.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas final : public Component {
public:
    static constexpr Vector2 ReferenceResolution{1080, 1920};
    static float ScaleFactorFor(int screenWidth, int screenHeight);

    // For the current engine::Screen size.
    float ScaleFactor() const;
    // The canvas rect in reference units.
    Vector2 Size() const;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // No enabled canvas above it: only such a canvas drives its transform and starts a draw pass.
    bool IsRootCanvas() const;
    // Puts the transform where the current screen size wants it.
    void Refresh();

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    int _sortingOrder = 0;
};

}  // namespace engine::ui
