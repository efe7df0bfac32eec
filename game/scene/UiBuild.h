#pragma once
// Small builders for the canvas: placed children, images, labels and bursts of dots.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/ParticleSystem.h"
#include "game/scene/Content.h"

namespace game {

inline constexpr engine::Color kInk{0.33f, 0.2f, 0.4f};
// The interface art is drawn for a 540-wide screen; the canvas lays out a 1080-wide one.
inline constexpr float kUiArtScale = 2;

engine::ui::RectTransform& Place(engine::SceneObject& o, engine::Vector2 anchor, engine::Vector2 position,
                                 engine::Vector2 size);
engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name, engine::Vector2 position,
                           engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// A picture with a slice border is drawn sliced, so its corners and rim keep their shape at any size.
engine::ui::Image& AddImage(engine::SceneObject& o, const Content& content, const std::string& sprite,
                            bool preserveAspect = false);
engine::ui::Label& AddLabel(engine::SceneObject& o, const std::string& text, float size, engine::Color color = kInk);

struct BurstLook {
    int dots = 18;
    float lifetime = 0.7f;
    float speedMin = 250, speedMax = 450;
    float startSize = 26, endSize = 8;
    engine::Color start{1, 0.85f, 0.3f, 1};
    engine::Color end{1, 0.95f, 0.6f, 0};
};
engine::ParticleSystem& AddBurst(engine::SceneObject& o, const BurstLook& look);

}  // namespace game
