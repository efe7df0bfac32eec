#pragma once
// Keeps a world picture covering all the camera shows. The camera's size follows the grid and reaches
// past the picture on the largest grids; the picture then grows with it, never below its own scale 1,
// so the smaller grids keep the framing they were drawn for. Its parent may zoom it, the camera may
// shake and tilt: the cover is worked out when the frame is drawn, after every tween and shake has moved.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/world/SpriteRenderer.h"

class BackgroundCover final : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> picture;

    // The uniform local scale that makes the picture cover the main camera's view now: 1 when it
    // already does, or when there is no camera or picture to measure.
    float CoveringScale() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Cover();

    int _hook = 0;
};
