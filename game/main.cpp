// eggmerge: the game in a desktop window, or frames drawn offscreen into a PNG.
#include <chrono>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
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

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int WindowWidth = 540;
constexpr int WindowHeight = 960;
constexpr int kTutorialDone = 4;  // the stage saved after the last lesson

// The level pack beside the sources; a refused pack stops the game with the checker's line.
std::shared_ptr<const LevelCatalog> LoadLevels() {
    return std::make_shared<const LevelCatalog>(LevelPack::Load(EGG_SOURCE_DATA_DIR "/levels"));
}

// The pictures and sounds, pure computation with nothing shared, are made on threads of their own once
// Start is called: in the window after the first frame is shown, so that they do not slow the way to it.
// Nothing asks for them before the game scene is built, a few frames on; a lookup waits until they are done.
class DeferredContent {
public:
    explicit DeferredContent(bool withSounds) : _withSounds(withSounds) {}

    // Before Start: nothing would hear them. The game's sound players skip a missing clip quietly.
    void SkipSounds() { _withSounds = false; }

    void Start() {
        if (_art.valid() || _content) return;
        _art = std::async(std::launch::async, art::BuildGameArt);
        if (_withSounds) _sounds = std::async(std::launch::async, sound::BuildGameClips);
    }

    const game::Content& Ready() {
        if (!_content) {
            Start();
            const art::ArtSet art = _art.get();
            _content = game::MakeContent(art, _sounds.valid() ? _sounds.get() : sound::GameClips{});
        }
        return *_content;
    }

private:
    bool _withSounds;
    std::future<art::ArtSet> _art;
    std::future<sound::GameClips> _sounds;
    std::optional<game::Content> _content;
};

game::SceneOptions MakeSceneOptions(std::shared_ptr<const LevelCatalog> levels, std::shared_ptr<DeferredContent> made) {
    game::Content content;
    content.sprite = [made](const std::string& name) { return made->Ready().Sprite(name); };
    content.clip = [made](const std::string& name) { return made->Ready().Clip(name); };
    return game::SceneOptions{std::move(levels), std::move(content)};
}

// Runs on the fixed step without a window. The player's saved progress is left alone unless a data
// folder is named. A screenshot plays no sound, so none is made.
int RunScreenshot(const CommandLineOptions& options, std::shared_ptr<const LevelCatalog> levels) {
    auto content = std::make_shared<DeferredContent>(false);
    content->Start();
    engine::HeadlessHost host({.screenWidth = WindowWidth, .screenHeight = WindowHeight});
    if (options.dataDir) engine::Prefs::Install(engine::OpenPrefStore(engine::ResolveDataDirectory(options.dataDir)));
    game::RegisterBuildScenes(host.GetRuntime(), MakeSceneOptions(std::move(levels), content));
    host.LoadScene(game::kStartScene);
    host.StepFrames(options.frames);
    std::string error;
    if (!engine::sdl::RenderToPng(host.GetRuntime(), WindowWidth, WindowHeight, *options.screenshotPath, &error)) {
        std::cerr << "eggmerge: cannot write the screenshot: " << error << "\n";
        return 1;
    }
    return 0;
}

// Runs then once, in the first pass of the phase in which ready holds, and takes the hook away. The
// runtime runs a copy of the hook each time, so what lasts from frame to frame is held here.
void OnceWhen(engine::Runtime& runtime, engine::FramePhase phase, std::function<bool()> ready,
              std::function<void()> then) {
    struct Once {
        int id = 0;
        std::function<bool()> ready;
        std::function<void()> then;
    };
    auto once = std::make_shared<Once>(Once{0, std::move(ready), std::move(then)});
    once->id = runtime.AddPhaseHook(phase, [&runtime, once] {
        if (!once->ready()) return;
        runtime.RemovePhaseHook(once->id);
        once->then();
    });
}

// The input phase of the second frame comes after the first frame was presented, and so after the
// sound device was opened, or found missing: then the recording stand-in is still in place.
void StartAfterFirstFrame(engine::Runtime& runtime, const std::shared_ptr<DeferredContent>& content) {
    OnceWhen(
        runtime, engine::FramePhase::Input, [frames = 0]() mutable { return ++frames >= 2; },
        [&runtime, content] {
            if (runtime.GetSubsystem<engine::AudioSystem>().Recorder()) content->SkipSounds();
            content->Start();
        });
}

// --level: the saved progress moves to the level, past the tutorial, and Play is pressed in the frame after the game scene
// has started, as the headless game does.
void OpenLevel(engine::Runtime& runtime, int level) {
    Kelo::SaveController::SetLevel(level - 1);
    Kelo::SaveController::SetLevelTotal(level);
    Kelo::SaveController::SetTutorial(kTutorialDone);  // its lessons are behind a player who got this far
    OnceWhen(
        runtime, engine::FramePhase::Draw, [] { return engine::FindFirst<Kelo::PreGamePanel>(true) != nullptr; },
        [] { game::PressPlay(); });
}

int RunWindow(const CommandLineOptions& options, std::shared_ptr<const LevelCatalog> levels) {
    if (options.level && *options.level > static_cast<int>(levels->levels.size())) {
        std::cerr << "eggmerge: --level " << *options.level << " is past the pack's " << levels->levels.size()
                  << " levels\n";
        return 2;
    }
    auto content = std::make_shared<DeferredContent>(true);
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
    game::RegisterBuildScenes(host->GetRuntime(), MakeSceneOptions(std::move(levels), content));
    StartAfterFirstFrame(host->GetRuntime(), content);
    if (options.level) OpenLevel(host->GetRuntime(), *options.level);
    host->GetRuntime().LoadSceneNow(game::kStartScene);
    const int code = host->Run();
    if (options.quitAfter)
        std::cout << "first_present_ns="
                  << std::chrono::duration_cast<std::chrono::nanoseconds>(host->FirstPresent().time_since_epoch()).count()
                  << std::endl;
    return code;
}

// The art and the sounds are built on threads that end soon after: their own malloc arenas would stay
// resident, and a threshold that grows with each freed buffer keeps later large blocks in the heap.
void KeepTheHeapSmall() {
#if defined(__GLIBC__)
    constexpr int kLargeBlock = 128 * 1024;  // glibc's starting threshold, now held there
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    KeepTheHeapSmall();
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
