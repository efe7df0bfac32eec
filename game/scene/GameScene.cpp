#include "game/scene/GameScene.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/GameController.h"
#include "framework/LoadSceneController.h"
#include "framework/pool/PoolController.h"
#include "framework/ui/CanvasController.h"
#include "framework/ui/UIController.h"
#include "game/scene/BoosterContent.h"
#include "game/scene/EditorValues.h"
#include "game/scene/GoalBar.h"
#include "game/scene/Screens.h"
#include "game/scene/Templates.h"
#include "game/scene/TutorialContent.h"
#include "gameplay/CameraGridController.h"
#include "gameplay/CameraShake.h"
#include "gameplay/GameCenterController.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/HintController.h"
#include "gameplay/board/SquareManager.h"
#include "presentation/audio/MusicBase.h"
#include "presentation/audio/SoundBase.h"
#include "presentation/screens/BackgroundCover.h"
#include "presentation/screens/PreGamePanel.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace game {
namespace {

// Stands in for the analytics SDK's start scene: it opens the loader scene once it is ready.
class SdkStart final : public engine::Component {
protected:
    void OnFirstFrame() override { engine::LoadScene(kLoaderScene).Forget(*this); }
};

const engine::Color kEggColors[6] = {{0.96f, 0.78f, 0.42f}, {0.55f, 0.8f, 0.95f}, {0.62f, 0.88f, 0.5f},
                                     {0.95f, 0.55f, 0.62f}, {0.72f, 0.6f, 0.95f}, {1.0f, 0.84f, 0.2f}};

std::vector<Kelo::Pool::PoolController::ItemTemplate> PoolTemplates() {
    std::vector<Kelo::Pool::PoolController::ItemTemplate> items(values::kPoolTemplateCount);
    auto set = [&](int index, engine::TemplatePtr t) { items[static_cast<std::size_t>(index)] = t; };
    for (int level = 0; level < 6; ++level)
        set(values::kEggEffectFirst + level, MakeEffectTemplate("Egg Burst " + std::to_string(level), kEggColors[level], 14, 3));
    for (int health = 0; health < 4; ++health)
        set(values::kBoxEffectFirst + health, MakeEffectTemplate("Box Splinters " + std::to_string(health),
                                                                 engine::Color(0.7f, 0.5f, 0.3f), 10, 2.5f));
    for (int spare = 10; spare < 15; ++spare) set(spare, MakeEffectTemplate("Sparkle " + std::to_string(spare), engine::Color::White(), 8, 2));
    set(values::kRocketFlyer, MakeEffectTemplate("Rocket Trail", engine::Color(1, 0.6f, 0.2f), 10, 2));
    set(values::kTntBlast, MakeEffectTemplate("Tnt Blast", engine::Color(1, 0.4f, 0.2f), 30, 5));
    set(values::kHelicopterHit, MakeEffectTemplate("Helicopter Hit", engine::Color(0.6f, 0.9f, 1), 12, 3));
    set(18, MakeEffectTemplate("Sparkle 18", engine::Color::White(), 8, 2));
    set(values::kUpgradeEffect, MakeEffectTemplate("Upgrade Glow", engine::Color(1, 1, 0.7f), 16, 2.5f));
    set(values::kConvertEffect, MakeEffectTemplate("Convert Flash", engine::Color(1, 0.9f, 1), 20, 3.5f));
    return items;
}

void BuildCamera() {
    SceneObject& o = engine::CreateObject("Main Camera");
    o.GetTransform().SetLocalPosition(Vector3(0, 0, values::kCameraZ));
    auto& camera = o.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(values::kCameraStartSize);
    camera.SetBackgroundColor(engine::Color(0.16f, 0.2f, 0.3f));
    o.AddComponent<CameraShake>().cameraShakeDataArray = {{0.3f, 0.12f, 0.6f, 1, 1}, {0.4f, 0.18f, 0.8f, 1, 0.5f},
                                                          {0.25f, 0.1f, 0, 1, 1}};
    auto& fit = o.AddComponent<CameraGridController>();
    fit.use = true;
    fit.camera = Ref<engine::Camera>(camera);
    fit.widthPerColumn.assign(values::kWidthPerColumn.begin(), values::kWidthPerColumn.end());
    fit.mobileAdditiveFov = values::kMobileAdditiveFov;
}

void BuildGameArea(const Content& content) {
    SceneObject& o = engine::CreateObject("Game Center");
    auto& center = o.AddComponent<GameCenterController>();
    SceneObject& pivot = engine::CreateObject("Background Pivot");
    pivot.GetTransform().SetLocalPosition(Vector3(0, 0, 20));
    center.backgroundPivot = Ref<SceneObject>(pivot);
    for (int i = 0; i < 3; ++i) {
        SceneObject& bg = engine::CreateObject("Background " + std::to_string(i), &pivot);
        auto& picture = bg.AddComponent<engine::SpriteRenderer>();
        picture.SetSprite(content.Sprite("Background" + std::to_string(i)));
        bg.AddComponent<BackgroundCover>().picture = Ref<engine::SpriteRenderer>(picture);
        bg.SetActive(i == 0);
        center.backgrounds.emplace_back(&bg);
    }
    SceneObject& mask = engine::CreateObject("Background Mask", &o);
    // Centred on the grid, which the board build shifts by its offset.
    mask.GetTransform().SetLocalPosition(Vector3(values::kBoardOffsetX, values::kBoardOffsetY, 10));
    auto& frame = mask.AddComponent<engine::SpriteRenderer>();
    frame.SetSprite(content.Sprite("BoardFrame"));
    frame.SetDrawMode(engine::SpriteDrawMode::Sliced);  // scaled to the grid, its corners stay round
    center.backgroundMask = Ref<SceneObject>(mask);
    // A row for every grid size the level checker accepts.
    for (int columns = 1; columns <= LevelData::MaxSide; ++columns)
        for (int rows = 1; rows <= LevelData::MaxSide; ++rows)
            center.maskScalesByGrids.push_back(
                {columns, rows, engine::Vector2(columns + 0.4f, rows + 0.4f), engine::Vector2(1, 1)});
}

void BuildSound(const Content& content) {
    SceneObject& o = engine::CreateObject("Sound");
    o.AddComponent<engine::AudioSource>();
    SceneObject& boosters = engine::CreateObject("Booster Sound", &o);
    auto& sound = o.AddComponent<SoundBase>();
    sound.boosterSource = Ref<engine::AudioSource>(boosters.AddComponent<engine::AudioSource>());
    for (const char* name : {"Drop", "One-Mission-End", "All-Missions-End"})
        sound._soundDataArray.push_back(std::make_shared<SoundData>(SoundData{name, content.Clip(name), 1}));
    for (const char* name : {"Expander-Booster", "Fan-Booster"})
        sound.boosterData.push_back(std::make_shared<SoundData>(SoundData{name, content.Clip(name), 1}));

    SceneObject& m = engine::CreateObject("Music");
    auto& source = m.AddComponent<engine::AudioSource>();
    source.SetClip(content.Clip("Music"));
    source.SetLoop(true);
    source.SetPlayOnWake(true);
    source.SetVolume(0);  // it starts playing on wake, before the fade-in's first frame: silent until then
    auto& music = m.AddComponent<MusicBase>();
    music.source = Ref<engine::AudioSource>(source);
}

}  // namespace

void BuildGameScene(const SceneOptions& options) {
    const Content& content = options.content;
    engine::TemplatePtr square = MakeSquareTemplate(content);
    engine::TemplatePtr cell = MakeSquareStaticTemplate(content);

    engine::CreateObject("Game Controller").AddComponent<Kelo::GameController>();
    BuildCamera();
    BuildGameArea(content);
    BuildSound(content);

    SceneObject& pools = engine::CreateObject("Pools");
    auto& poolController = pools.AddComponent<Kelo::Pool::PoolController>();
    std::vector<Kelo::Pool::PoolController::ItemTemplate> items = PoolTemplates();
    poolController.SetPoolItems(items);
    poolController.initializeMethod = Kelo::Pool::PoolInitializeEnum::OnWake;

    SceneObject& manager = engine::CreateObject("Square Manager");
    auto& squares = manager.AddComponent<SquareManager>();
    for (int level = 0; level < 6; ++level) squares.squareExplosionParticleIndexes.push_back(values::kEggEffectFirst + level);
    for (int health = 0; health < 4; ++health) squares.boxExplosionParticleIndexes.push_back(values::kBoxEffectFirst + health);
    for (int level = 0; level < 5; ++level) squares.squareMenuSprites.push_back(content.Sprite("GoalEgg" + std::to_string(level)));
    for (int goal = 0; goal < 3; ++goal) squares.boxSprites.push_back(content.Sprite("GoalBox"));
    squares.randomSquareMenuSprite = content.Sprite("GoalAnyEgg");
    squares.grassSprite = content.Sprite("GoalGrass");
    manager.AddComponent<HintController>();
    SetBoosterTemplates(squares, content);

    SceneObject& boardParent = engine::CreateObject("Board Parent");
    SceneObject& levelObject = engine::CreateObject("Level Manager");
    auto& levels = levelObject.AddComponent<LevelManager>();
    levels.fieldBoardTemplate = engine::TemplateRef<FieldBoard>(MakeBoardTemplate(square, cell));
    levels.fieldBoardParent = Ref<SceneObject>(boardParent);
    levels.levels = options.levels;

    SceneObject& canvas = engine::CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<Kelo::CanvasController>();
    canvas.AddComponent<Kelo::UIController>();
    BuildGoalBar(canvas, content);
    // Under the screens: a win or lose screen covers whatever a flow still shows.
    BuildTutorial(canvas, content);
    BuildScreens(canvas, content);
    // See-through, the head-up display's frames would stay lit over the dimmed board.
    ShadeWithBackdrop(canvas, "Hud");
}

void RegisterBuildScenes(engine::Runtime& runtime, SceneOptions options) {
    runtime.RegisterBuildScene(kStartScene, "Start", [] { engine::CreateObject("SDK").AddComponent<SdkStart>(); });
    runtime.RegisterBuildScene(kLoaderScene, "Loader",
                               [] { engine::CreateObject("Loader").AddComponent<Kelo::LoadSceneController>(); });
    runtime.RegisterBuildScene(kGameScene, "Game", [options] { BuildGameScene(options); });
}

void PressPlay() {
    if (auto* pregame = engine::FindFirst<Kelo::PreGamePanel>(true))
        pregame->OnClick();
    else
        LevelManager::Instance()->setLevelState(LevelState::Playing);
}

}  // namespace game
