// eggmerge: the game in a desktop window, or frames drawn offscreen into a PNG.
#include <iostream>
#include <memory>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/Screenshot.h"
#include "engine/backends/sdl/SdlHost.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/JsonlAnalytics.h"
#include "engine/services/Services.h"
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

game::SceneOptions MakeSceneOptions(std::shared_ptr<const LevelCatalog> levels) {
    return game::SceneOptions{std::move(levels), game::MakeContent(art::BuildGameArt(), sound::BuildGameSounds())};
}

// Runs on the fixed step without a window. The player's saved progress is left alone unless a data
// folder is named.
int RunScreenshot(const CommandLineOptions& options, std::shared_ptr<const LevelCatalog> levels) {
    engine::HeadlessHost host({.screenWidth = WindowWidth, .screenHeight = WindowHeight});
    if (options.dataDir) engine::Prefs::Install(engine::OpenPrefStore(engine::ResolveDataDirectory(options.dataDir)));
    game::RegisterBuildScenes(host.GetRuntime(), MakeSceneOptions(std::move(levels)));
    host.LoadScene(game::kStartScene);
    host.StepFrames(options.frames);
    std::string error;
    if (!engine::sdl::RenderToPng(host.GetRuntime(), WindowWidth, WindowHeight, *options.screenshotPath, &error)) {
        std::cerr << "eggmerge: cannot write the screenshot: " << error << "\n";
        return 1;
    }
    return 0;
}

int RunWindow(const CommandLineOptions& options, std::shared_ptr<const LevelCatalog> levels) {
    std::string error;
    auto host = engine::sdl::SdlHost::Open({.width = WindowWidth, .height = WindowHeight}, &error);
    if (!host) {
        std::cerr << error << "\n";
        return 1;
    }
    const auto dataDir = engine::ResolveDataDirectory(options.dataDir);
    engine::Prefs::Install(engine::OpenPrefStore(dataDir));
    engine::Services::InstallAnalytics(std::make_unique<engine::JsonlAnalytics>(dataDir));
    game::RegisterBuildScenes(host->GetRuntime(), MakeSceneOptions(std::move(levels)));
    host->GetRuntime().LoadSceneNow(game::kStartScene);
    return host->Run();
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
