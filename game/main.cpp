// eggmerge: the game in a desktop window, or frames drawn offscreen into a PNG.
#include <chrono>
#include <future>
#include <iostream>
#include <memory>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/Screenshot.h"
#include "engine/backends/sdl/SdlHost.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/JsonlAnalytics.h"
#include "engine/services/Services.h"
#include "framework/save/SaveController.h"
#include "presentation/screens/PreGamePanel.h"
#include "game/CommandLine.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameScene.h"
#include "gameplay/LevelPack.h"

namespace {

constexpr int WindowWidth = 540;
constexpr int WindowHeight = 960;

// The level pack beside the sources; a refused pack stops the game with the checker's line.
std::shared_ptr<const LevelCatalog> LoadLevels() {
    return std::make_shared<const LevelCatalog>(LevelPack::Load(EGG_SOURCE_DATA_DIR "/levels"));
}

// The pictures and sounds are pure computation with nothing shared, so they are made on threads of their
// own while the main thread opens the window.
struct ContentBuild {
    std::future<art::ArtSet> art = std::async(std::launch::async, art::BuildGameArt);
    std::future<sound::SoundSet> sounds;

    explicit ContentBuild(bool withSounds) {
        if (withSounds) sounds = std::async(std::launch::async, sound::BuildGameSounds);
    }
    game::SceneOptions Take(std::shared_ptr<const LevelCatalog> levels) {
        const sound::SoundSet made = sounds.valid() ? sounds.get() : sound::SoundSet{};
        return game::SceneOptions{std::move(levels), game::MakeContent(art.get(), made)};
    }
};

// Runs on the fixed step without a window. The player's saved progress is left alone unless a data
// folder is named. A screenshot plays no sound, so none is made.
int RunScreenshot(const CommandLineOptions& options, std::shared_ptr<const LevelCatalog> levels) {
    ContentBuild content(false);
    engine::HeadlessHost host({.screenWidth = WindowWidth, .screenHeight = WindowHeight});
    if (options.dataDir) engine::Prefs::Install(engine::OpenPrefStore(engine::ResolveDataDirectory(options.dataDir)));
    game::RegisterBuildScenes(host.GetRuntime(), content.Take(std::move(levels)));
    host.LoadScene(game::kStartScene);
    host.StepFrames(options.frames);
    std::string error;
    if (!engine::sdl::RenderToPng(host.GetRuntime(), WindowWidth, WindowHeight, *options.screenshotPath, &error)) {
        std::cerr << "eggmerge: cannot write the screenshot: " << error << "\n";
        return 1;
    }
    return 0;
}

// --level: the saved progress moves to the level, and Play is pressed in the frame after the game scene
// has started, as the headless game does.
void OpenLevel(engine::Runtime& runtime, int level) {
    Kelo::SaveController::SetLevel(level - 1);
    Kelo::SaveController::SetLevelTotal(level);
    auto hook = std::make_shared<int>(0);
    *hook = runtime.AddPhaseHook(engine::FramePhase::Draw, [&runtime, hook] {
        if (!engine::FindFirst<Kelo::PreGamePanel>(true)) return;
        runtime.RemovePhaseHook(*hook);
        game::PressPlay();
    });
}

int RunWindow(const CommandLineOptions& options, std::shared_ptr<const LevelCatalog> levels) {
    if (options.level && *options.level > static_cast<int>(levels->levels.size())) {
        std::cerr << "eggmerge: --level " << *options.level << " is past the pack's " << levels->levels.size()
                  << " levels\n";
        return 2;
    }
    ContentBuild content(true);
    std::string error;
    auto host = engine::sdl::SdlHost::Open(
        {.width = WindowWidth, .height = WindowHeight, .quitAfterFrames = options.quitAfter.value_or(0)}, &error);
    if (!host) {
        std::cerr << error << "\n";
        return 1;
    }
    const auto dataDir = engine::ResolveDataDirectory(options.dataDir);
    engine::Prefs::Install(engine::OpenPrefStore(dataDir));
    engine::Services::InstallAnalytics(std::make_unique<engine::JsonlAnalytics>(dataDir));
    game::RegisterBuildScenes(host->GetRuntime(), content.Take(std::move(levels)));
    if (options.level) OpenLevel(host->GetRuntime(), *options.level);
    host->GetRuntime().LoadSceneNow(game::kStartScene);
    const int code = host->Run();
    if (options.quitAfter)
        std::cout << "first_present_ns="
                  << std::chrono::duration_cast<std::chrono::nanoseconds>(host->FirstPresent().time_since_epoch()).count()
                  << std::endl;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << CommandLineUsage();
        return 0;
    }
    std::shared_ptr<const LevelCatalog> levels;
    try {
        levels = LoadLevels();
    } catch (const std::exception& e) {
        std::cerr << "eggmerge: " << e.what() << "\n";
        return 1;
    }
    return parsed.options.screenshotPath ? RunScreenshot(parsed.options, std::move(levels))
                                         : RunWindow(parsed.options, std::move(levels));
}
