#include <gtest/gtest.h>

#include <functional>

#include "SdlTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlHaptics.h"
#include "engine/backends/sdl/SdlHost.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// Notes what the host delivers and pushes SDL events at chosen frames.
class Probe final : public Component {
public:
    std::function<void(int frame)> atFrame;
    int frames = 0, focusLost = 0, quits = 0;
    std::vector<Vector2> presses;

protected:
    void OnFrame() override {
        ++frames;
        if (Input::GetPointerDown()) presses.push_back(Input::PointerScreenPosition().XY());
        if (atFrame) atFrame(frames);
    }
    void OnFocusLost() override { ++focusLost; }
    void OnQuit() override { ++quits; }
};

void Push(Uint32 type, const std::function<void(SDL_Event&)>& fill = {}) {
    SDL_Event e{};
    e.type = type;
    if (fill) fill(e);
    SDL_PushEvent(&e);
}

class SdlWindow : public testing::Test {
protected:
    SdlWindow() {
        sdltest::UseDummyDrivers();
        host = SdlHost::Open({}, &error);
    }
    LogCapture log;  // the dummy video has no hardware renderer; that line stays out of the output
    std::string error;
    std::unique_ptr<SdlHost> host;
};

TEST_F(SdlWindow, OpensPortraitAndInstallsSoundAndRumbleOnceTheFirstFrameIsShown) {
    ASSERT_TRUE(host) << error;
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(dynamic_cast<SdlAudioDevice*>(&host->GetRuntime().GetSubsystem<AudioSystem>().Device()), nullptr);
    auto& probe = CreateObject("probe").AddComponent<Probe>();
    probe.atFrame = [&](int frame) {
        if (frame == 2) host->RequestQuit();
    };
    host->Run();
    EXPECT_NE(dynamic_cast<SdlAudioDevice*>(&host->GetRuntime().GetSubsystem<AudioSystem>().Device()), nullptr);
    EXPECT_NE(dynamic_cast<SdlHaptics*>(&Services::Haptics()), nullptr);
}

TEST_F(SdlWindow, DeliversPointerAndFocusAndEndsOnQuitAfterTheQuitHooks) {
    ASSERT_TRUE(host) << error;
    auto& probe = CreateObject("probe").AddComponent<Probe>();
    int draws = 0;
    host->SetDrawer([&](Runtime&, SDL_Renderer&, int w, int h) { draws += w == 540 && h == 960 ? 1 : 0; });
    probe.atFrame = [](int frame) {
        if (frame == 1) Push(SDL_MOUSEBUTTONDOWN, [](SDL_Event& e) {
            e.button.button = SDL_BUTTON_LEFT, e.button.x = 10, e.button.y = 20;
        });
        if (frame == 3) Push(SDL_WINDOWEVENT, [](SDL_Event& e) { e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; });
        if (frame == 5) Push(SDL_QUIT);
    };

    EXPECT_EQ(host->Run(), 0);
    EXPECT_EQ(probe.frames, 5) << "the quit event ends the loop before another frame";
    EXPECT_EQ(draws, 5);
    ASSERT_EQ(probe.presses.size(), 1u);
    EXPECT_EQ(probe.presses[0], Vector2(10.5f, 939.5f));
    EXPECT_EQ(probe.focusLost, 1);
    EXPECT_FALSE(host->GetRuntime().GetInput().PointerHeld()) << "losing focus lets go of the press";
    EXPECT_EQ(probe.quits, 1);
}

TEST(SdlWindowFailure, ExplainsInOneLineHowToGetADisplay) {
    sdltest::UseDummyDrivers();
    setenv("SDL_VIDEODRIVER", "nowhere", 1);
    std::string error;
    auto host = SdlHost::Open({}, &error);
    sdltest::UseDummyDrivers();
    EXPECT_EQ(host, nullptr);
    EXPECT_EQ(error,
              "eggmerge: no display found to open a window on (nowhere not available); set DISPLAY to a running X "
              "server, or run under xvfb-run (e.g. xvfb-run -a make play).");
}

}  // namespace
