#include "game/scene/UiBuild.h"

namespace game {

namespace ui = engine::ui;

ui::RectTransform& Place(engine::SceneObject& o, engine::Vector2 anchor, engine::Vector2 position,
                         engine::Vector2 size) {
    auto& rect = ui::EnsureRect(o);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name, engine::Vector2 position,
                           engine::Vector2 size, engine::Vector2 anchor) {
    engine::SceneObject& o = engine::CreateObject(name, &parent);
    Place(o, anchor, position, size);
    return o;
}

ui::Image& AddImage(engine::SceneObject& o, const Content& content, const std::string& sprite, bool preserveAspect) {
    auto& image = o.AddComponent<ui::Image>();
    image.SetSprite(content.Sprite(sprite));
    image.SetPreserveAspect(preserveAspect);
    if (image.GetSprite() && !image.GetSprite()->Border().IsZero()) {
        image.SetType(ui::ImageType::Sliced);
        image.SetSliceScale(kUiArtScale);
    }
    return image;
}

ui::Label& AddLabel(engine::SceneObject& o, const std::string& text, float size, engine::Color color) {
    auto& label = o.AddComponent<ui::Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    return label;
}

engine::ParticleSystem& AddBurst(engine::SceneObject& o, const BurstLook& look) {
    auto& particles = o.AddComponent<engine::ParticleSystem>();
    auto& config = particles.Config();
    config.burstCount = look.dots;
    config.lifetime = look.lifetime;
    config.speedMin = look.speedMin;
    config.speedMax = look.speedMax;
    config.startSize = look.startSize;
    config.endSize = look.endSize;
    particles.SetColorOverLifetime(look.start, look.end);
    return particles;
}

}  // namespace game
