#include <gtest/gtest.h>

#include <functional>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "framework/KeloHaptic.h"
#include "framework/save/SaveController.h"

using namespace engine;
using Kelo::HapticType;
using Kelo::KeloHaptic;
using Kelo::SaveController;
using Played = std::vector<HapticPreset>;

namespace {

class Haptics : public testing::Test {
protected:
    explicit Haptics(double step = 1.0 / 60.0) : host(HeadlessHost::Options{step}) {
        KeloHaptic::lastExecutedTime = 0;
    }
    const Played& Pulses() { return Services::HapticsLog()->played; }

    HeadlessHost host;
};

struct PresetCase {
    const char* name;
    std::function<void()> play;
    HapticPreset preset;
    friend void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.name; }
};

class HapticPresets : public Haptics, public testing::WithParamInterface<PresetCase> {};

TEST_P(HapticPresets, PlaysItsPresetOnlyWhileTheSwitchIsOn) {
    GetParam().play();
    EXPECT_EQ(Pulses(), Played{GetParam().preset});
    SaveController::SetHaptic(false);
    GetParam().play();
    host.StepFrames(10);
    EXPECT_EQ(Pulses().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HapticPresets,
    testing::Values(PresetCase{"Selection", KeloHaptic::Selection, HapticPreset::Selection},
                    PresetCase{"Success", KeloHaptic::Success, HapticPreset::Success},
                    PresetCase{"Warning", KeloHaptic::Warning, HapticPreset::Warning},
                    PresetCase{"Failure", KeloHaptic::Failure, HapticPreset::Failure},
                    PresetCase{"Light", KeloHaptic::Light, HapticPreset::LightImpact},
                    PresetCase{"Medium", KeloHaptic::Medium, HapticPreset::MediumImpact},
                    PresetCase{"Heavy", KeloHaptic::Heavy, HapticPreset::HeavyImpact},
                    PresetCase{"Rigid", KeloHaptic::Rigid, HapticPreset::RigidImpact},
                    PresetCase{"Soft", KeloHaptic::Soft, HapticPreset::SoftImpact},
                    PresetCase{"KindDefault", [] { KeloHaptic::Vibrate(HapticType::Default, false); }, HapticPreset::Selection},
                    PresetCase{"KindLight", [] { KeloHaptic::Vibrate(HapticType::Light, false); }, HapticPreset::LightImpact},
                    PresetCase{"KindSoft", [] { KeloHaptic::Vibrate(HapticType::Soft, false); }, HapticPreset::SoftImpact},
                    PresetCase{"KindRigid", [] { KeloHaptic::Vibrate(HapticType::Rigid, false); }, HapticPreset::RigidImpact},
                    PresetCase{"KindSuccess", [] { KeloHaptic::Vibrate(HapticType::Success, false); }, HapticPreset::Success},
                    PresetCase{"KindFail", [] { KeloHaptic::Vibrate(HapticType::Fail, false); }, HapticPreset::Failure}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Haptics, RateLimitDropsARequestWithinFiftyMillisecondsOfTheLast) {
    host.RunFor(1.0);
    KeloHaptic::Vibrate(HapticType::Rigid, true);
    host.StepFrames(2);  // 0.033 s
    KeloHaptic::Vibrate(HapticType::Rigid, true);
    EXPECT_EQ(Pulses().size(), 1u);
    host.RunFor(0.2);
    KeloHaptic::Vibrate(HapticType::Rigid, true);
    EXPECT_EQ(Pulses().size(), 2u);
}

TEST_F(Haptics, UnknownKindPlaysNothingButStillTakesTheTime) {
    host.RunFor(1.0);
    KeloHaptic::Vibrate(static_cast<HapticType>(42), true);
    EXPECT_TRUE(Pulses().empty());
    EXPECT_FLOAT_EQ(KeloHaptic::lastExecutedTime, static_cast<float>(Time::UnscaledTime()));
    KeloHaptic::Vibrate(HapticType::Rigid, true);
    EXPECT_TRUE(Pulses().empty()) << "within the gap of the unknown one";
}

// 5 ms frames, so the 25 ms real-time gap is exactly five frames.
class HapticPattern : public Haptics {
protected:
    HapticPattern() : Haptics(0.005) {}
    // The frame index of each pulse over the next frames.
    std::vector<int> PulseFrames(int frames) {
        std::vector<int> at;
        std::size_t seen = Pulses().size();
        at.assign(seen, 0);
        for (int f = 1; f <= frames; ++f) {
            host.StepFrames(1);
            for (; seen < Pulses().size(); ++seen) at.push_back(f);
        }
        return at;
    }
};

TEST_F(HapticPattern, MultiFailIsThreeLightPulses25msApartWhateverTheTimeScale) {
    Time::SetTimeScale(0);
    KeloHaptic::Vibrate(HapticType::MultiFail, false);
    EXPECT_EQ(PulseFrames(20), (std::vector<int>{0, 5, 10}));
    EXPECT_EQ(Pulses(), Played(3, HapticPreset::LightImpact));
}

TEST_F(HapticPattern, SwitchReadAtEveryPulse) {
    KeloHaptic::Multi(HapticType::Rigid, 3, 25);
    host.StepFrames(5);
    SaveController::SetHaptic(false);
    host.StepFrames(20);
    EXPECT_EQ(Pulses(), Played(2, HapticPreset::RigidImpact));

    KeloHaptic::Multi(HapticType::Rigid, 3, 25);
    host.StepFrames(20);
    EXPECT_EQ(Pulses().size(), 2u) << "switched off: no pulse starts";
}

}  // namespace
