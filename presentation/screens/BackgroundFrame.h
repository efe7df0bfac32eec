#pragma once
// The picture behind the board. It moves on to the next background after every level whose saved number
// is a multiple of 3, and remembers where it is in its own preference entry.
//
// The picture is a world sprite rather than a UI image: the canvas draws over the world, so a UI
// backdrop would hide the board.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"

class BackgroundFrame : public engine::Component {
public:
    static inline engine::Ref<BackgroundFrame> Instance;

    static int BackgroundIndex();
    static void SetBackgroundIndex(int value);

    // start: the scene's own start, which shows the stored picture without moving on.
    void UpdateImages(bool start);

    engine::Ref<engine::SpriteRenderer> backgroundImage;
    // At least one.
    std::vector<engine::SpritePtr> backgrounds;
    std::vector<int> backgroundsPerLevel;

protected:
    void OnWake() override;
};
