/*
 * Drives the path from the loader scene to a running game on a headless host: the saved level is
 * pinned to an unfinished tutorial, the frame rate is set, the game scene is built, and games are
 * started, ended and restarted. Tests set save values first, make the call under test, then read
 * back saves, recorded analytics or UI calls. Saves, volume, the playing flag and the canvas
 * events are reached through statics, so each test has its own host, and listeners are removed
 * before what they capture goes away. Delays pass only as the test runs the host forward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "framework/Debugger.h"
#include "framework/GameController.h"
#include "framework/LoadSceneController.h"
#include "framework/pool/PoolController.h"
#include "framework/save/SaveController.h"
#include "framework/ui/CanvasEventController.h"
#include "framework/ui/UIRegistryFixture.h"

using namespace engine;
using namespace uitest;
using Kelo::GameController;
using Kelo::SaveController;
using Calls = std::vector<std::string>;

namespace {

// One row of the pinning table: three saved values before the call and two after it. The tutorial
// value itself is not checked afterwards.
struct PinCase {
    int tutorial, level, levelTotal;
    int expectedLevel, expectedLevelTotal;
    // GoogleTest finds this through argument-dependent lookup and uses it to label a failing row;
    // without it the row would be printed as raw bytes.
    friend void PrintTo(const PinCase& c, std::ostream* os) {
        *os << "tutorial " << c.tutorial << ", level " << c.level;
    }
};

class TutorialPin : public testing::TestWithParam<PinCase> {
protected:
    HeadlessHost host;
};

TEST_P(TutorialPin, UnfinishedTutorialPinsTheLevelToTheNextFlow) {
    const auto [tutorial, level, levelTotal, expectedLevel, expectedLevelTotal] = GetParam();
    SaveController::SetTutorial(tutorial);
    SaveController::SetLevel(level);
    SaveController::SetLevelTotal(levelTotal);
    // Takes no arguments and works from the saved values, so the three setters have to come first.
    Kelo::LoadSceneController::PinLevelToTutorial();
    EXPECT_EQ(SaveController::Level(), expectedLevel);
    EXPECT_EQ(SaveController::LevelTotal(), expectedLevelTotal);
}

// Tutorial values 0 to 3 pin the level to the same number and the total to one more: tutorial 2
// turns level 5, total 6 into 2 and 3. Values 4, 5 and -1 leave both alone. In the row {1, 1, 9}
// the level already matches, so the total stays 9 instead of dropping to 2.
INSTANTIATE_TEST_SUITE_P(Table, TutorialPin,
                         testing::Values(PinCase{2, 5, 6, 2, 3}, PinCase{1, 1, 9, 1, 9}, PinCase{4, 7, 8, 7, 8},
                                         PinCase{3, 0, 1, 3, 4}, PinCase{0, 2, 3, 0, 1}, PinCase{5, 2, 3, 2, 3},
                                         PinCase{-1, 2, 3, 2, 3}));

// With nothing saved, pinning must not write even a default. The empty store as a whole is checked
// too, so a stray level entry would also fail.
TEST(Startup, FreshInstallChangesNothing) {
    HeadlessHost host;
    Kelo::LoadSceneController::PinLevelToTutorial();
    EXPECT_TRUE(dynamic_cast<MemoryPrefStore&>(Prefs::Store()).Entries().count("Tutorialint") == 0);
    EXPECT_EQ(dynamic_cast<MemoryPrefStore&>(Prefs::Store()).Entries().size(), 0u);
}

TEST(Startup, LoaderPinsSetsTheFrameRateThenReplacesItsSceneWithTheGameScene) {
    HeadlessHost host;
    LogCapture log;
    // Stays -1 unless the builder of scene 2 runs, so the later check for 2 also proves that the
    // scene was built.
    int levelWhenBuilt = -1;
    auto& runtime = host.GetRuntime();
    runtime.RegisterBuildScene(0, "Sdk", [] {});
    runtime.RegisterBuildScene(1, "Loader", [] { CreateObject("Loader").AddComponent<Kelo::LoadSceneController>(); });
    runtime.RegisterBuildScene(2, "Game", [&] {
        // Read while the game scene is being built: seeing 2 instead of the saved 5 shows that
        // pinning happens before the scene change, not after it.
        levelWhenBuilt = SaveController::Level();
        CreateObject("Board");
    });
    SaveController::SetTutorial(2);
    SaveController::SetLevel(5);
    host.LoadScene(1);
    host.StepFrames(1);
    EXPECT_EQ(runtime.TargetFrameRate(), 60);
    // Must be an ASSERT, since the next line indexes the list. Exactly one scene also means the
    // loader's scene was replaced, not added to.
    ASSERT_EQ(runtime.LoadedScenes().size(), 1u);
    EXPECT_EQ(runtime.LoadedScenes()[0]->BuildIndex(), 2);
    EXPECT_EQ(levelWhenBuilt, 2);
    EXPECT_EQ(FindFirst<Kelo::LoadSceneController>(true), nullptr);
    // A few more frames give errors that surface late a chance to be logged.
    host.StepFrames(3);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

// Fixture with a pool controller in place before any GameController, because ending a game hands
// pooled items back. The destructor drops canvas listeners, which are static and would otherwise
// carry over into the next test.
class Game : public RegistryTest {
protected:
    Game() { CreateObject("Pools").AddComponent<Kelo::Pool::PoolController>(); }
    ~Game() override { Kelo::CanvasEventController::RemoveAllListeners(); }

    // Builds a canvas with the four tagged elements and then the controller. The creation order
    // PreGame, InGame, Win, Lose is the order in which the tests below expect the recorded UI
    // calls.
    GameController& MakeController() {
        ConstructionScope scene;
        SceneObject& canvas = CreateObject("Canvas");
        canvas.AddComponent<Kelo::UIController>();
        for (const char* name : {"PreGame", "InGame", "Win", "Lose"}) Element(name, &canvas, Kelo::Tag::Create(name));
        return CreateObject("Game").AddComponent<GameController>();
    }
    // Returns a reference to the recorder's own list, so entries stand in the order they were
    // sent.
    const std::vector<AnalyticsRecorder::Call>& Sent() { return Services::AnalyticsLog()->calls; }
};

TEST_F(Game, WakeSetsTheFrameRateAndClearsThePlayingFlag) {
    GameController& game = MakeController();
    EXPECT_EQ(host.GetRuntime().TargetFrameRate(), 60);
    // Raises the flag first, so that the second controller's wake has something to clear.
    game.GameStarted();
    EXPECT_TRUE(GameController::IsGamePlaying());
    auto& second = CreateObject("Game2").AddComponent<GameController>();
    (void)second;
    EXPECT_FALSE(GameController::IsGamePlaying()) << "a duplicate's own wake steps still run";
    host.StepFrames(1);
    // After a frame the first controller is still the instance; the duplicate has not taken its
    // place.
    EXPECT_TRUE(GameController::Instance().Is(&game));
}

TEST_F(Game, MasterVolumeFollowsTheSoundSwitchFromTheWake) {
    SaveController::SetSound(false);
    MakeController();
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    SaveController::SetSound(true);
    // The switch is applied in the wake steps, so a second controller is made to run them again
    // after the setting changed.
    CreateObject("Game2").AddComponent<GameController>();
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
}

// An end counts only after a start. One second is well beyond the delay before a result screen, so
// nothing is merely still pending; the total keeps its unsaved value of 1.
TEST_F(Game, EndWithoutAStartDoesNothing) {
    GameController& game = MakeController();
    game.GameEnded(true);
    host.RunFor(1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(SaveController::LevelTotal(), 1);
}

TEST_F(Game, WonGameReportsTheNumberBeforeAdvancingAndOpensWinAfterTheDelay) {
    GameController& game = MakeController();
    host.StepFrames(1);
    auto& runtime = host.GetRuntime();
    // Four scenes make 3 the highest index, which the level wraparound at the end of the test
    // depends on.
    for (int i = 0; i < 4; ++i) runtime.RegisterBuildScene(i, "s", [] {});
    SaveController::SetLevel(2);
    SaveController::SetLevelTotal(3);
    auto& pool = Kelo::Pool::PoolController::Instance()->GetPool(Kelo::Pool::Pool::ItemTemplate(
        MakeTemplate("Blast", [](SceneObject& r) { r.AddComponent<Kelo::Pool::IPoolItemBase>(); })));
    // Leaves one item in use, so that the empty list after the end proves a release.
    pool.GetItem();
    game.GameStarted();
    game.GameEnded(true);
    // Cleared after the end call, so what is recorded from here on comes from the delayed part.
    calls.clear();
    EXPECT_TRUE(pool.usingItems.empty()) << "pooled items go back at once";
    // Nothing is shown at 0.2 s and Win is shown by 0.3 s, which brackets the delay without fixing
    // its exact frame.
    host.RunFor(0.2);
    EXPECT_TRUE(calls.empty());
    host.RunFor(0.1);
    EXPECT_EQ(calls, (Calls{"Win:Show"}));
    ASSERT_EQ(Sent().size(), 3u);
    EXPECT_EQ(Sent()[0].kind, "GameStarted");
    // The report carries total 3, the game just played; the saved total moves on to 4 only for the
    // next one.
    EXPECT_EQ(Sent()[1].level, 3);
    EXPECT_EQ(SaveController::LevelTotal(), 4);
    EXPECT_EQ(SaveController::Level(), 3);

    // The second win would raise the level from 3 to 4, beyond the last scene index.
    game.GameStarted();
    game.GameEnded(true);
    host.RunFor(0.5);
    EXPECT_EQ(SaveController::Level(), 1) << "past the scene count - 1 the index goes back to 1";
    EXPECT_FALSE(GameController::IsGamePlaying());
}

TEST_F(Game, LostGameReportsAndOpensLose) {
    GameController& game = MakeController();
    SaveController::SetLevelTotal(5);
    game.GameStarted();
    game.GameEnded(false);
    host.RunFor(0.5);
    EXPECT_EQ(calls.back(), "Lose:Show");
    EXPECT_EQ(Sent().back().kind, "GameFinished");
    EXPECT_FALSE(Sent().back().completed);
    EXPECT_EQ(Sent().back().level, 5);
    // A loss is reported with the current total but does not advance it, so the same number is
    // played again.
    EXPECT_EQ(SaveController::LevelTotal(), 5);
}

TEST_F(Game, NewSceneLoadedReassignsEveryElement) {
    MakeController();
    // Building the scene has already recorded calls; only those made by the next line should
    // remain.
    calls.clear();
    GameController::NewSceneLoaded();
    EXPECT_EQ(calls, (Calls{"PreGame:ReAssign", "InGame:ReAssign", "Win:ReAssign", "Lose:ReAssign"}));
}

TEST_F(Game, RestartReloadsTheGameSceneThenOpensPreGameAndInGame) {
    auto& runtime = host.GetRuntime();
    // The builder runs on each load of scene 2, so the restart gets a new canvas and a new
    // controller.
    runtime.RegisterBuildScene(2, "Game", [this] { MakeController(); });
    host.LoadScene(2);
    host.StepFrames(1);
    calls.clear();
    GameController::Instance()->Restart();
    host.StepFrames(3);
    // PreGame is shown twice: once by the fresh registry, then again together with InGame after a
    // second round of ReAssign, which is the restart's own opening step.
    EXPECT_EQ(calls, (Calls{"PreGame:Initialize", "InGame:Initialize", "Win:Initialize", "Lose:Initialize",
                            "PreGame:ReAssign", "InGame:ReAssign", "Win:ReAssign", "Lose:ReAssign",
                            "PreGame:Show",  // the new registry's first frame
                            "PreGame:ReAssign", "InGame:ReAssign", "Win:ReAssign", "Lose:ReAssign",
                            "PreGame:Show", "InGame:Show"}));
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

struct GoldCase {
    float amount;
    int added;
    friend void PrintTo(const GoldCase& c, std::ostream* os) { *os << c.amount; }
};

class AddGold : public testing::TestWithParam<GoldCase> {
protected:
    HeadlessHost host;
};

// Money starts at 10, so 2.5 gives 12 and -2.5 gives 8. The listener must receive that new total,
// not the difference, and exactly once.
TEST_P(AddGold, RoundsHalvesToEvenAndRaisesTheNewTotalOnce) {
    SaveController::SetMoney(10);
    std::vector<int> raised;
    Kelo::CanvasEventController::onGoldChanged.AddListener([&](int total) { raised.push_back(total); });
    GameController::AddGold(GetParam().amount);
    // The lambda holds a reference to a local vector, so it must be gone from the static event
    // before the test returns.
    Kelo::CanvasEventController::RemoveAllListeners();
    EXPECT_EQ(SaveController::Money(), 10 + GetParam().added);
    EXPECT_EQ(raised, std::vector<int>{10 + GetParam().added});
}

// Halves go to the even neighbour: 2.5 adds 2 while 3.5 adds 4, and 0.5 adds 0 while 1.5 adds 2.
// Amounts that round to 0 still raise the event, with the total unchanged at 10.
INSTANTIATE_TEST_SUITE_P(Table, AddGold,
                         testing::Values(GoldCase{2.5f, 2}, GoldCase{3.5f, 4}, GoldCase{-2.5f, -2},
                                         GoldCase{-0.4f, 0}, GoldCase{0.5f, 0}, GoldCase{1.5f, 2},
                                         GoldCase{2.6f, 3}, GoldCase{-3.5f, -4}, GoldCase{7.0f, 7}));

TEST(AddGoldGuard, NonNumbersAndOverflowAreRefusedAndChangeNothing) {
    HeadlessHost host;
    LogCapture log;
    int raised = 0;
    Kelo::CanvasEventController::onGoldChanged.AddListener([&](int) { ++raised; });
    // One below the maximum, so adding 5 would overflow while adding 1 still fits exactly, as the
    // last call shows.
    SaveController::SetMoney(std::numeric_limits<int>::max() - 1);
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), 5.0f, -1e10f})
        GameController::AddGold(bad);
    Kelo::CanvasEventController::RemoveAllListeners();
    EXPECT_EQ(SaveController::Money(), std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(raised, 0);
    // One error for each of the four refused amounts.
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 4u);
    GameController::AddGold(1.0f);
    EXPECT_EQ(SaveController::Money(), std::numeric_limits<int>::max());
}

TEST(DebuggerLog, WritesAnInfoLineWhileSwitchedOnMakingADebuggerWhenNeeded) {
    HeadlessHost host;
    LogCapture log;
    SceneObject& context = CreateObject("Level");
    Debugger::Log("LevelState changed from Start to Playing", &context);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].message, "LevelState changed from Start to Playing");
    EXPECT_EQ(log.Lines()[0].context, "Level");
    // No debugger was created by the test, so the log call itself must have made this object.
    EXPECT_NE(FindActiveByName("Debugger"), nullptr);
    // Turning this switch off silences the log on the headless host as well.
    Debugger::Instance()->debugOnAndroid = false;
    Debugger::Log("hidden");
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
