#include "game/scene/ShuffleContent.h"

#include "game/scene/UiBuild.h"

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/ParticleSystem.h"
#include "gameplay/LevelEventTrueFalse.h"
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

// Says when the locked button opens, so it does not read as a second level counter; shown by the
// player's level number each time the locked look is.
void BuildLockCaption(SceneObject& locked) {
    // Narrow enough to wrap into two lines that stay clear of the screen's edge.
    SceneObject& caption = Child(locked, "Caption", {0, -150}, {210, 100}, {0.5f, 0.5f});
    auto& byLevel = locked.AddComponent<LevelEventTrueFalse>();
    AddLabel(caption, "Unlocks at level " + std::to_string(byLevel.targetLevel), 32);
    Ref<SceneObject> shown(caption);
    byLevel.onFalse.AddListener([shown] { if (shown) shown->SetActive(true); });
    byLevel.onTrue.AddListener([shown] { if (shown) shown->SetActive(false); });
}

ShuffleSkill& BuildButton(SceneObject& canvas, const Content& content) {
    SceneObject& o = Child(canvas, "Shuffle Skill", {-140, 200}, {190, 190}, {1, 0});
    AddImage(o, content, "UiRound", true);
    auto& skill = o.AddComponent<ShuffleSkill>();

    SceneObject& unlocked = Child(o, "Unlocked", {0, 0}, {190, 190}, {0.5f, 0.5f});
    AddImage(Child(unlocked, "Icon", {0, 0}, {120, 120}, {0.5f, 0.5f}), content, "IconShuffle", true);
    SceneObject& badge = Child(unlocked, "Badge", {62, 62}, {70, 70}, {0.5f, 0.5f});
    AddImage(badge, content, "UiRound", true);
    skill.counter = Ref<ui::Label>(AddLabel(Child(badge, "Count", {0, 0}, {70, 70}, {0.5f, 0.5f}), "", 44, kInk));

    SceneObject& locked = Child(o, "Locked", {0, 0}, {190, 190}, {0.5f, 0.5f});
    AddImage(Child(locked, "Icon", {0, 0}, {120, 120}, {0.5f, 0.5f}), content, "IconShuffle", true)
        .SetColor({1, 1, 1, 0.3f});
    BuildLockCaption(locked);

    SceneObject& burst = Child(o, "Unlock Effect", {0, 0}, {10, 10}, {0.5f, 0.5f});
    auto& particles = AddBurst(burst, BurstLook{24, 0.8f, 200, 420, 28, 6, {1, 0.9f, 0.4f, 1}, {1, 1, 0.8f, 0}});
    burst.SetActive(false);

    skill.locked = Ref<SceneObject>(locked);
    skill.unlocked = Ref<SceneObject>(unlocked);
    skill.unlockParticle = Ref<engine::ParticleSystem>(particles);
    Ref<ShuffleSkill> target(skill);
    o.AddComponent<ui::Button>().AddListener([target] { target->OnClick(); });
    return skill;
}

ShuffleMidIcon& BuildMidIcon(SceneObject& canvas, const Content& content) {
    SceneObject& o = Child(canvas, "Shuffle Mid Icon", {0, 0}, {360, 360}, {0.5f, 0.5f});
    // Only a picture: it must never take a press meant for the board.
    AddImage(o, content, "UiRound", true).SetRaycastTarget(false);
    AddImage(Child(o, "Icon", {0, 0}, {240, 240}, {0.5f, 0.5f}), content, "IconShuffle", true).SetRaycastTarget(false);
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
