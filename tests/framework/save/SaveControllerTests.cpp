#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/prefs/Prefs.h"
#include "framework/save/SaveController.h"

using namespace engine;
using Kelo::SaveController;
using Entries = std::map<std::string, MemoryPrefStore::Value>;

namespace {

class SavedProgress : public testing::Test {
protected:
    const Entries& Raw() { return dynamic_cast<MemoryPrefStore&>(Prefs::Store()).Entries(); }
    HeadlessHost host;
};

TEST_F(SavedProgress, FreshStoreReadsTheDefaultsAndWritesNothing) {
    EXPECT_EQ(SaveController::Level(), 0);
    EXPECT_EQ(SaveController::LevelTotal(), 1);
    EXPECT_EQ(SaveController::Money(), 0);
    EXPECT_EQ(SaveController::Tutorial(), 0);
    EXPECT_TRUE(SaveController::Sound());
    EXPECT_TRUE(SaveController::Haptic());
    EXPECT_TRUE(SaveController::Vfx());
    EXPECT_TRUE(Raw().empty());
}

struct PropertyCase {
    const char* name;
    std::function<void()> set;
    Entries written;
    friend void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.name; }
};

class SavedProgressWrites : public SavedProgress, public testing::WithParamInterface<PropertyCase> {};

TEST_P(SavedProgressWrites, EachSetterWritesItsOneEntry) {
    GetParam().set();
    EXPECT_EQ(Raw(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SavedProgressWrites,
    testing::Values(PropertyCase{"Level", [] { SaveController::SetLevel(5); }, {{"Levelint", 5}}},
                    PropertyCase{"LevelTotal", [] { SaveController::SetLevelTotal(6); }, {{"Level_Totalint", 6}}},
                    PropertyCase{"Money", [] { SaveController::SetMoney(120); }, {{"Moneyint", 120}}},
                    PropertyCase{"Tutorial", [] { SaveController::SetTutorial(4); }, {{"Tutorialint", 4}}},
                    PropertyCase{"SoundOff", [] { SaveController::SetSound(false); }, {{"SettingsSoundbool", std::string("0")}}},
                    PropertyCase{"SoundOn", [] { SaveController::SetSound(true); }, {{"SettingsSoundbool", std::string("1")}}},
                    PropertyCase{"Haptic", [] { SaveController::SetHaptic(false); }, {{"SettingsHapticbool", std::string("0")}}},
                    PropertyCase{"Vfx", [] { SaveController::SetVfx(false); }, {{"SettingsVfxbool", std::string("0")}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedProgress, EveryReadGoesToTheStore) {
    SaveController::SetLevel(5);
    EXPECT_EQ(SaveController::Level(), 5);
    Prefs::SetInt("Levelint", 8);
    Prefs::SetString("SettingsHapticbool", "yes");
    EXPECT_EQ(SaveController::Level(), 8);
    EXPECT_FALSE(SaveController::Haptic()) << "any text but \"1\" is off";
    Prefs::DeleteKey("Levelint");
    EXPECT_EQ(SaveController::Level(), 0);
}

}  // namespace
