// The sound effects on the real game scene, heard through the headless recording device: the sound
// switch, which list a name is found in, and the booster sounds' one-per-second limit.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "HeardSounds.h"
#include "StandInContent.h"
#include "framework/save/SaveController.h"
#include "presentation/audio/SoundBase.h"

using namespace testing_support;
using namespace audio_test;
using Kelo::SaveController;

namespace {

class SoundEffects : public testing::Test {
protected:
    SoundEffects()
        : content({.sounds = true}),
          game({CatalogOf({MakeLevel(RowOfThree({}))}), 0, 1, 4, 7, content.Content()}) {}

    SoundBase& Sound() { return *SoundBase::Instance(); }
    std::vector<Heard> HeardSinceLast() { return ears.SinceLast(); }
    std::shared_ptr<SoundData> Asset(const std::string& name, const std::string& clip) {
        return std::make_shared<SoundData>(SoundData{name, content.Content().Clip(clip), 1});
    }

    StandInContent content;
    GameHarness game;
    Ears ears{game};
};

TEST_F(SoundEffects, TheSoundSwitchOffSilencesEveryEffectAndLeavesTheBoosterLimitUnarmed) {
    HeardSinceLast();
    Sound().PlayOneShot("Drop");
    Sound().PlayOneShot(Sound().GetSoundData("All-Missions-End"));
    EXPECT_EQ(HeardSinceLast(), (std::vector<Heard>{{"Drop", kEffectVolume}, {"All-Missions-End", kEffectVolume}}));

    SaveController::SetSound(false);
    Sound().PlayOneShot("Drop");
    Sound().PlayOneShot(Sound().GetSoundData("One-Mission-End"));
    Sound().PlayOneShotBooster("Expander-Booster");
    EXPECT_EQ(HeardSinceLast(), std::vector<Heard>{});

    SaveController::SetSound(true);
    Sound().PlayOneShotBooster("Fan-Booster");
    EXPECT_EQ(HeardSinceLast(), (std::vector<Heard>{{"Fan-Booster", kBoosterVolume}}))
        << "the dropped booster request did not start the one-second limit";
}

TEST_F(SoundEffects, ANameIsLookedUpInTheGeneralListFirstThenInTheBoosterList) {
    Sound()._soundDataArray.push_back(Asset("Twin", "General Twin"));
    Sound().boosterData.push_back(Asset("Twin", "Booster Twin"));
    Sound().boosterData.push_back(Asset("Only Booster", "Booster Only"));
    EXPECT_EQ(Sound().GetSoundData("Twin"), Sound()._soundDataArray.back());
    EXPECT_EQ(Sound().GetSoundData("Only Booster"), Sound().boosterData.back());
    EXPECT_EQ(Sound().GetSoundData("twin"), nullptr) << "names compare case-sensitively";

    HeardSinceLast();
    Sound().PlayOneShot("Twin");
    Sound().PlayOneShot("Only Booster");
    Sound().PlayOneShot("Kazoo");
    EXPECT_EQ(HeardSinceLast(), (std::vector<Heard>{{"General Twin", kEffectVolume}, {"Booster Only", kEffectVolume}}));
    Sound().PlayOneShotBooster("Twin");
    EXPECT_EQ(HeardSinceLast(), (std::vector<Heard>{{"General Twin", kBoosterVolume}}));
}

TEST_F(SoundEffects, AtMostOneBoosterSoundStartsPerSecondWhateverItsKind) {
    HeardSinceLast();
    auto at = [this](double seconds, const char* name) {
        game.Host().RunFor(seconds);
        Sound().PlayOneShotBooster(name);
        return HeardSinceLast();
    };
    EXPECT_EQ(at(0, "Expander-Booster"), (std::vector<Heard>{{"Expander-Booster", kBoosterVolume}}));
    EXPECT_EQ(at(0, "Expander-Booster"), std::vector<Heard>{}) << "the same frame";
    EXPECT_EQ(at(0.3, "Expander-Booster"), std::vector<Heard>{}) << "0.3 s later";
    EXPECT_EQ(at(0.5, "Fan-Booster"), std::vector<Heard>{}) << "0.8 s later";
    EXPECT_EQ(at(0.3, "Fan-Booster"), (std::vector<Heard>{{"Fan-Booster", kBoosterVolume}})) << "1.1 s later";
    EXPECT_EQ(at(0, "Expander-Booster"), std::vector<Heard>{}) << "and the limit starts again";
    Sound().PlayOneShot("Drop");
    EXPECT_EQ(HeardSinceLast(), (std::vector<Heard>{{"Drop", kEffectVolume}})) << "other effects have no limit";
}

}  // namespace
