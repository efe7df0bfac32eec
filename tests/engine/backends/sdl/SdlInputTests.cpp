#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/SdlInput.h"

using namespace engine;
using namespace engine::sdl;

namespace {

struct PointCase {
    const char* name;
    WindowGeometry geometry;
    float x, y;
    Vector2 expected;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }


class WindowPoint : public testing::TestWithParam<PointCase> {};

TEST_P(WindowPoint, BecomesThePixelCentreCountedFromTheBottomLeft) {
    const PointCase& c = GetParam();
    EXPECT_EQ(WindowToScreen(c.x, c.y, c.geometry), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowPoint,
    testing::Values(PointCase{"TopLeft", {540, 960, 540, 960}, 0, 0, {0.5f, 959.5f}},
                    PointCase{"BottomRight", {540, 960, 540, 960}, 539, 959, {539.5f, 0.5f}},
                    PointCase{"HighDensityDoubles", {540, 960, 1080, 1920}, 10, 20, {21, 1879}},
                    PointCase{"EmptyWindowDoesNotDivideByZero", {0, 0, 540, 960}, 3, 4, {3.5f, 955.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TouchPoint, NormalisedTopLeftBecomesPixelsFromTheBottomLeft) {
    const WindowGeometry g{540, 960, 1080, 1920};
    EXPECT_EQ(TouchToScreen(0, 0, g), Vector2(0, 1920));
    EXPECT_EQ(TouchToScreen(0.5f, 0.25f, g), Vector2(540, 1440));
}

TEST(SdlKeys, MapToEngineKeys) {
    EXPECT_EQ(KeyFromSdl(SDLK_ESCAPE), Key::Escape);
    EXPECT_EQ(KeyFromSdl(SDLK_AC_BACK), Key::Escape);
    EXPECT_EQ(KeyFromSdl(SDLK_KP_ENTER), Key::Return);
    EXPECT_EQ(KeyFromSdl(SDLK_h), Key::H);
    EXPECT_EQ(KeyFromSdl(SDLK_DOWN), Key::Down);
    EXPECT_EQ(KeyFromSdl(SDLK_z), Key::Other);
}

class SdlPointer : public testing::Test {
protected:
    void Send(const SDL_Event& e) { input.Handle(e, geometry, host.GetRuntime().GetInput()); }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which, e.motion.x = x, e.motion.y = y;
        } else {
            e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    Input& In() { return host.GetRuntime().GetInput(); }

    HeadlessHost host;
    SdlInput input;
    WindowGeometry geometry{100, 200, 100, 200};
};

TEST_F(SdlPointer, AMouseClickIsAPressAndARelease) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    host.StepFrames(1);
    EXPECT_TRUE(In().PointerDown());
    EXPECT_EQ(In().PointerPosition(), Vector2(10.5f, 179.5f));
    Send(Mouse(SDL_MOUSEMOTION, 30, 20));
    Send(Mouse(SDL_MOUSEBUTTONUP, 30, 20));
    host.StepFrames(1);
    EXPECT_TRUE(In().PointerUp());
    EXPECT_FALSE(In().PointerHeld());
    EXPECT_EQ(In().PointerPosition(), Vector2(30.5f, 179.5f));
}

TEST_F(SdlPointer, ATouchCountsOnceThoughSdlAlsoSendsItAsAMouseClick) {
    Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 100, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // a second finger is not the pointer
    host.StepFrames(1);
    EXPECT_TRUE(In().PointerDown());
    EXPECT_EQ(In().PointerPosition(), Vector2(50, 100));
    Send(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    host.StepFrames(1);
    EXPECT_TRUE(In().PointerHeld());
    Send(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    host.StepFrames(1);
    EXPECT_TRUE(In().PointerUp());
    EXPECT_EQ(In().PointerPosition(), Vector2(25, 100));
}

TEST_F(SdlPointer, AHeldPressIsLetGoWhenFocusGoes) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    host.StepFrames(1);
    input.ReleaseHeld(In());
    input.ReleaseHeld(In());
    host.StepFrames(1);
    EXPECT_TRUE(In().PointerUp());
    EXPECT_FALSE(In().PointerHeld());
}

TEST_F(SdlPointer, KeyRepeatsAreNotNewPresses) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    Send(e);
    host.StepFrames(1);
    EXPECT_TRUE(In().KeyDown(Key::Space));
    e.key.repeat = 1;
    Send(e);
    host.StepFrames(1);
    EXPECT_FALSE(In().KeyDown(Key::Space));
    EXPECT_TRUE(In().KeyHeld(Key::Space));
}

}  // namespace
