#include "game/scene/Templates.h"

#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/world/Collider2D.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/pool/ParticlePoolItem.h"
#include "game/scene/EditorValues.h"
#include "gameplay/board/Egg.h"
#include "gameplay/board/FieldBoard.h"
#include "gameplay/board/IconTweenAnimation.h"
#include "gameplay/board/Square.h"
#include "gameplay/board/SquareStatic.h"
#include "gameplay/goals/TargetGUIAttractor.h"
#include "presentation/screens/BoardFrameFit.h"

using engine::Ref;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vector3;

namespace game {
namespace {

// A child object with a sprite at a local depth (smaller z is in front).
SpriteRenderer& AddPicture(SceneObject& parent, const std::string& name, engine::SpritePtr sprite, float z,
                           bool shown = true) {
    SceneObject& o = engine::CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(Vector3(0, 0, z));
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(std::move(sprite));
    r.SetEnabled(shown);
    return r;
}

SceneObject& AddBoosterPicture(SceneObject& parent, const Content& content, const std::string& name) {
    SceneObject& o = AddPicture(parent, name, content.Sprite(name), -0.1f).Object();
    o.SetActive(false);
    return o;
}

Ref<Egg> AddEgg(SceneObject& icon, const Content& content, Square& square, int level) {
    SceneObject& o = engine::CreateObject("Egg " + std::to_string(level), &icon);
    auto& egg = o.AddComponent<Egg>();
    egg.square = Ref<Square>(square);
    egg.meshRenderers.emplace_back(&o.AddComponent<SpriteRenderer>());
    egg.meshRenderers.front()->SetSprite(content.Sprite(level == 5 ? std::string("GoldEgg") : "Egg" + std::to_string(level)));
    egg.shadow = Ref<SpriteRenderer>(AddPicture(o, "Shadow", content.Sprite("EggShadow"), 0.05f));
    SceneObject& open = AddPicture(o, "Open Egg", content.Sprite("CrackedEgg"), -0.05f).Object();
    open.SetActive(false);
    egg.openEgg = Ref<SceneObject>(open);
    SceneObject& lid = AddPicture(open, "Lid", content.Sprite("CrackedEggLid"), -0.01f).Object();
    lid.GetTransform().SetLocalPosition(Vector3(0, 0.2f, -0.01f));
    egg.openEggTop = Ref<SceneObject>(lid);
    egg.Close();
    return Ref<Egg>(egg);
}

}  // namespace

engine::TemplatePtr MakeSquareTemplate(const Content& content) {
    return engine::MakeTemplate("Square", [content](SceneObject& root) {
        root.SetLayer(values::kSquareLayer);
        auto& square = root.AddComponent<Square>();
        square.downScale = values::kSquarePressScale;
        square.upScale = values::kSquareReleaseScale;
        root.AddComponent<engine::BoxCollider2D>().SetSize(
            engine::Vector2(values::kSquareWidth * 0.95f, values::kSquareHeight * 0.95f));

        SceneObject& icon = engine::CreateObject("Icon", &root);
        square.IconTrans = Ref<SceneObject>(icon);
        square.hintScaleTransform = Ref<SceneObject>(icon);
        for (int level = 0; level < 6; ++level) square.eggs[static_cast<std::size_t>(level)] = AddEgg(icon, content, square, level);
        for (int health = 1; health <= 3; ++health)
            square.boxes.emplace_back(&AddPicture(icon, "Box " + std::to_string(health),
                                                  content.Sprite("Box" + std::to_string(health)), -0.1f, false));

        SceneObject& boosters = engine::CreateObject("Booster Icons", &icon);
        square.iconTweenAnimation = Ref<IconTweenAnimation>(boosters.AddComponent<IconTweenAnimation>());
        square.horizontal = Ref<SceneObject>(AddBoosterPicture(boosters, content, "RocketHorizontal"));
        square.vertical = Ref<SceneObject>(AddBoosterPicture(boosters, content, "RocketVertical"));
        square.tnt = Ref<SceneObject>(AddBoosterPicture(boosters, content, "Tnt"));
        square.colorball = Ref<SceneObject>(AddBoosterPicture(boosters, content, "ColorBall"));
        SceneObject& helicopter = AddBoosterPicture(boosters, content, "Helicopter");
        square.helicopter = Ref<SceneObject>(helicopter);
        square.HelicopterFan = Ref<SceneObject>(AddPicture(helicopter, "Fan", content.Sprite("HelicopterRotor"), -0.01f).Object());
        for (const auto& box : square.boxes) square.sprites.push_back(box);
        for (const auto& egg : square.eggs) square.sprites.push_back(egg->meshRenderers.front());
        square.spriteActiveColors.assign(square.sprites.size(), engine::Color::White());
        square.spriteDisableColors.assign(square.sprites.size(), engine::Color(0.45f, 0.45f, 0.5f, 1));
    });
}

engine::TemplatePtr MakeSquareStaticTemplate(const Content& content) {
    return engine::MakeTemplate("Square Static", [content](SceneObject& root) {
        auto& cell = root.AddComponent<SquareStatic>();
        cell.tile = Ref<SceneObject>(AddPicture(root, "Cell", content.Sprite("CellTile"), 1.0f).Object());
        cell.Grass = Ref<SceneObject>(AddPicture(root, "Grass", content.Sprite("Grass"), 0.5f).Object());
        SceneObject& effect = engine::CreateObject("Grass Effect", &root);
        effect.GetTransform().SetLocalPosition(Vector3(0, 0, -0.5f));
        auto& particles = effect.AddComponent<engine::ParticleSystem>();
        particles.Config().startColor = engine::Color(0.45f, 0.85f, 0.35f, 1);
        cell.effect = Ref<engine::ParticleSystem>(particles);
    });
}

engine::TemplatePtr MakeBoardTemplate(engine::TemplatePtr square, engine::TemplatePtr cell) {
    return engine::MakeTemplate("Field Board", [square, cell](SceneObject& root) {
        auto& board = root.AddComponent<FieldBoard>();
        root.AddComponent<BoardFrameFit>();
        // The frame's picture is the game area's mask, which is scaled to the grid.
        board.backgroundFrame = Ref<SceneObject>(engine::CreateObject("Frame", &root));
        board.squareTemplate = engine::TemplateRef<Square>(square);
        board.squareStaticTemplate = engine::TemplateRef<SquareStatic>(cell);
        board.offset = engine::Vector2(values::kBoardOffsetX, values::kBoardOffsetY);
        board.squareWidth = values::kSquareWidth;
        board.squareHeight = values::kSquareHeight;
        board.dropSpeed = values::kDropSpeed;
    });
}

engine::TemplatePtr MakeEffectTemplate(const std::string& name, engine::Color color, int dots, float speed) {
    return engine::MakeTemplate(name, [color, dots, speed](SceneObject& root) {
        auto& particles = root.AddComponent<engine::ParticleSystem>();
        auto& config = particles.Config();
        config.burstCount = dots;
        config.startColor = color;
        config.endColor = engine::Color(color.r, color.g, color.b, 0);
        config.speedMin = speed * 0.5f;
        config.speedMax = speed;
        auto& item = root.AddComponent<Kelo::Pool::ParticlePoolItem>();
        item.particleItem = Ref<engine::ParticleSystem>(particles);
        item.clearOnPlay = true;
        item.particleDuration = 1;
    });
}

engine::TemplatePtr MakeGoalIconTemplate(const Content& content, const std::string& name, const std::string& sprite) {
    return engine::MakeTemplate(name, [content, sprite](SceneObject& root) {
        auto& icon = root.AddComponent<TargetGUIAttractor>();
        AddPicture(root, "Picture", content.Sprite(sprite), 0);
        auto& trail = root.AddComponent<engine::ParticleSystem>();
        trail.Config().burstCount = 6;
        icon.particleSystems.emplace_back(&trail);
    });
}

}  // namespace game
