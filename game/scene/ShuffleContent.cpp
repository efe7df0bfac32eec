#include "game/scene/ShuffleContent.h"

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/ParticleSystem.h"
#include "gameplay/boosters/ShuffleMidIcon.h"
#include "gameplay/boosters/ShuffleSkill.h"
#include "presentation/audio/SoundBase.h"
#include "presentation/screens/UIDataContainer.h"

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace game {
namespace {

const Color kInk{0.33f, 0.2f, 0.4f};

SceneObject& Child(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    SceneObject& o = engine::CreateObject(name, &parent);
    auto& rect = ui::EnsureRect(o);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return o;
}

ui::Image& AddImage(SceneObject& o, const Content& content, const std::string& sprite) {
    auto& image = o.AddComponent<ui::Image>();
    image.SetSprite(content.Sprite(sprite));
    image.SetPreserveAspect(true);
    return image;
}

ui::Label& AddLabel(SceneObject& o, const std::string& text, float size, Color color) {
    auto& label = o.AddComponent<ui::Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    return label;
}

// The spin sound, shared with the sound player's table so it plays by name too.
SoundDataPtr ShuffleSound(const Content& content) {
    auto sound = SoundBase::Instance();
    if (sound) {
        if (SoundDataPtr known = sound->GetSoundData("Shuffle")) return known;
    }
    auto data = std::make_shared<SoundData>(SoundData{"Shuffle", content.Clip("Shuffle"), 1});
    if (sound) sound->_soundDataArray.push_back(data);
    return data;
}

ShuffleSkill& BuildButton(SceneObject& canvas, const Content& content) {
    SceneObject& o = Child(canvas, "Shuffle Skill", {1, 0}, {-140, 200}, {190, 190});
    AddImage(o, content, "UiRound");
    auto& skill = o.AddComponent<ShuffleSkill>();

    SceneObject& unlocked = Child(o, "Unlocked", {0.5f, 0.5f}, {0, 0}, {190, 190});
    AddImage(Child(unlocked, "Icon", {0.5f, 0.5f}, {0, 0}, {120, 120}), content, "IconShuffle");
    SceneObject& badge = Child(unlocked, "Badge", {0.5f, 0.5f}, {62, 62}, {70, 70});
    AddImage(badge, content, "UiRound");
    skill.counter = Ref<ui::Label>(AddLabel(Child(badge, "Count", {0.5f, 0.5f}, {0, 0}, {70, 70}), "", 44, kInk));

    SceneObject& locked = Child(o, "Locked", {0.5f, 0.5f}, {0, 0}, {190, 190});
    AddImage(Child(locked, "Icon", {0.5f, 0.5f}, {0, 0}, {120, 120}), content, "IconShuffle")
        .SetColor({1, 1, 1, 0.3f});
    AddLabel(Child(locked, "Caption", {0.5f, 0.5f}, {0, -125}, {260, 56}), "Level 3", 40, {1, 1, 1, 0.9f});

    SceneObject& burst = Child(o, "Unlock Effect", {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    auto& config = particles.Config();
    config.burstCount = 24;
    config.lifetime = 0.8f;
    config.speedMin = 200;
    config.speedMax = 420;
    config.startSize = 28;
    config.endSize = 6;
    particles.SetColorOverLifetime({1, 0.9f, 0.4f, 1}, {1, 1, 0.8f, 0});
    burst.SetActive(false);

    skill.locked = Ref<SceneObject>(locked);
    skill.unlocked = Ref<SceneObject>(unlocked);
    skill.unlockParticle = Ref<engine::ParticleSystem>(particles);
    Ref<ShuffleSkill> target(skill);
    o.AddComponent<ui::Button>().AddListener([target] { target->OnClick(); });
    return skill;
}

ShuffleMidIcon& BuildMidIcon(SceneObject& canvas, const Content& content) {
    SceneObject& o = Child(canvas, "Shuffle Mid Icon", {0.5f, 0.5f}, {0, 0}, {360, 360});
    // Only a picture: it must never take a press meant for the board.
    AddImage(o, content, "UiRound").SetRaycastTarget(false);
    AddImage(Child(o, "Icon", {0.5f, 0.5f}, {0, 0}, {240, 240}), content, "IconShuffle").SetRaycastTarget(false);
    auto& icon = o.AddComponent<ShuffleMidIcon>();
    icon.soundData = ShuffleSound(content);
    o.SetActive(false);
    return icon;
}

}  // namespace

void BuildShuffleContent(SceneObject& canvas, const Content& content) {
    ShuffleSkill& skill = BuildButton(canvas, content);
    ShuffleMidIcon& icon = BuildMidIcon(canvas, content);
    auto& data = engine::CreateObject("UI Data Container", &canvas).AddComponent<UIDataContainer>();
    data.shuffleSkill = Ref<ShuffleSkill>(skill);
    data.shuffleObject = Ref<ShuffleMidIcon>(icon);
}

}  // namespace game
