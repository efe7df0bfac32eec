// eggmerge: the game in a desktop window, or one frame drawn offscreen into a PNG.
#include <iostream>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/Screenshot.h"
#include "engine/backends/sdl/SdlHost.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "game/CommandLine.h"
#include "game/DemoScene.h"


namespace {

constexpr int WindowWidth = 540;
constexpr int WindowHeight = 960;
constexpr int FirstScene = 0;

void RegisterScenes(engine::Runtime& runtime) { RegisterDemoScene(runtime, FirstScene); }

// Runs on the fixed step without a window. The player's saved progress is left alone unless a data
// folder is named.
int RunScreenshot(const CommandLineOptions& options) {
    engine::HeadlessHost host({.screenWidth = WindowWidth, .screenHeight = WindowHeight});
    if (options.dataDir) engine::Prefs::Install(engine::OpenPrefStore(engine::ResolveDataDirectory(options.dataDir)));
    RegisterScenes(host.GetRuntime());
    host.LoadScene(FirstScene);
    host.StepFrames(options.frames);
    std::string error;
    if (!engine::sdl::RenderToPng(host.GetRuntime(), WindowWidth, WindowHeight, *options.screenshotPath, &error)) {
        std::cerr << "eggmerge: cannot write the screenshot: " << error << "\n";
        return 1;
    }
    return 0;
}

int RunWindow(const CommandLineOptions& options) {
    std::string error;
    auto host = engine::sdl::SdlHost::Open({.width = WindowWidth, .height = WindowHeight}, &error);
    if (!host) {
        std::cerr << error << "\n";
        return 1;
    }
    engine::Prefs::Install(engine::OpenPrefStore(engine::ResolveDataDirectory(options.dataDir)));
    RegisterScenes(host->GetRuntime());
    host->GetRuntime().LoadSceneNow(FirstScene);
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
    return parsed.options.screenshotPath ? RunScreenshot(parsed.options) : RunWindow(parsed.options);
}
