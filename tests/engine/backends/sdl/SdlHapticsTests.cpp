#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/SdlHaptics.h"

using namespace engine;
using namespace engine::sdl;

namespace {

using Rumbles = std::vector<std::pair<Uint16, Uint16>>;

int RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<Rumbles*>(userdata)->emplace_back(low, high);
    return 0;
}

// A virtual game controller that records what it is asked to rumble.
class VirtualController {
public:
    explicit VirtualController(Rumbles& rumbles) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        desc.userdata = &rumbles;
        desc.Rumble = RecordRumble;
        index = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualController() {
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
    int index = -1;
};

Rumbles Expected(const std::vector<RumblePulse>& pattern) {
    Rumbles out;
    for (const RumblePulse& p : pattern) out.emplace_back(p.low, p.high);
    return out;
}

class SdlRumble : public testing::Test {
protected:
    engine::sdltest::SdlSession sdl{SDL_INIT_GAMECONTROLLER};
    HeadlessHost host;  // after the session, so it goes first
    SdlHaptics haptics;
};

TEST_F(SdlRumble, APresetRumblesTheControllerWithItsWholePatternOnRealTime) {
    ASSERT_TRUE(sdl.ok) << SDL_GetError();
    Rumbles rumbles;
    VirtualController pad(rumbles);
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(pad.index));

    haptics.Play(HapticPreset::RigidImpact);
    EXPECT_EQ(rumbles, Expected(RumblePattern(HapticPreset::RigidImpact)));

    rumbles.clear();
    Time::SetTimeScale(0);  // the pattern keeps its rhythm in a paused game
    haptics.Play(HapticPreset::Failure);
    EXPECT_EQ(rumbles.size(), 1u);
    host.RunFor(0.5);
    EXPECT_EQ(rumbles, Expected(RumblePattern(HapticPreset::Failure)));
}

TEST_F(SdlRumble, FindsAControllerPluggedInLaterAndLetsGoOfOneUnplugged) {
    ASSERT_TRUE(sdl.ok) << SDL_GetError();
    haptics.Play(HapticPreset::HeavyImpact);  // no controller: nothing, and no fault
    Rumbles first, second;
    {
        VirtualController pad(first);
        haptics.Play(HapticPreset::HeavyImpact);
    }
    haptics.Play(HapticPreset::HeavyImpact);
    VirtualController pad(second);
    haptics.Play(HapticPreset::SoftImpact);
    EXPECT_EQ(first, Expected(RumblePattern(HapticPreset::HeavyImpact)));
    EXPECT_EQ(second, Expected(RumblePattern(HapticPreset::SoftImpact)));
}

TEST(RumblePatterns, EveryPresetIsShortAndFelt) {
    for (int p = 0; p <= static_cast<int>(HapticPreset::SoftImpact); ++p) {
        const auto& pattern = RumblePattern(static_cast<HapticPreset>(p));
        ASSERT_FALSE(pattern.empty());
        EXPECT_EQ(pattern.front().atMs, 0);
        const RumblePulse& last = pattern.back();
        EXPECT_LE(last.atMs + static_cast<int>(last.durationMs), 300) << HapticPresetName(static_cast<HapticPreset>(p));
        for (const RumblePulse& pulse : pattern) EXPECT_GT(pulse.low + pulse.high, 0);
    }
}

}  // namespace
