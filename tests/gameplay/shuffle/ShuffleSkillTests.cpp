// The shuffle skill on the real game scene: its lock and charges, what a shuffle moves, the tap gate
// through the cascade after it, and the unlock effect the win waits for.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "GameHarness.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/save/SaveController.h"
#include "framework/ui/UIController.h"
#include "gameplay/LevelManager.h"
#include "gameplay/boosters/ShuffleMidIcon.h"
#include "gameplay/boosters/ShuffleSkill.h"
#include "presentation/audio/SoundBase.h"
#include "presentation/screens/ResultPanels.h"
#include "presentation/screens/UIDataContainer.h"

using namespace testing_support;

namespace {

// No runs anywhere, so a shuffle's cascade only has what the new layout brings.
const std::vector<std::string> kMixed{"1 2 3 4 5", "2 !  2B1 5 1", "3 Y 5 1 2", "4 5 V 2 3", "5 1 2 3 T"};

bool IsMover(const SquareRef& s) { return s->squareType != SquareType::None && s->squareType != SquareType::Box; }

// A straight run of three equal eggs: what a finished cascade never leaves behind.
bool HasRun(FieldBoard& board) {
    auto egg = [&](int c, int r) {
        SquareRef s = board.GetSquare(c, r, false);
        return s && s->squareType == SquareType::Normal ? s->counter : -1;
    };
    for (int r = 0; r < board.row(); ++r)
        for (int c = 0; c < board.column(); ++c) {
            const int e = egg(c, r);
            if (e < 0) continue;
            if (c + 2 < board.column() && egg(c + 1, r) == e && egg(c + 2, r) == e) return true;
            if (r + 2 < board.row() && egg(c, r + 1) == e && egg(c, r + 2) == e) return true;
        }
    return false;
}

class ShuffleGame {
public:
    explicit ShuffleGame(int levelIndex, std::vector<std::string> grid = kMixed, std::uint32_t seed = 7) {
        LevelSpec layout;
        layout.grid = std::move(grid);
        _game = std::make_unique<GameHarness>(GameHarness::Options{
            CatalogOf(std::vector<LevelData>(6, MakeLevel(layout))), levelIndex, levelIndex + 1, 4, seed});
        EXPECT_TRUE(_game->StartLevel());
    }

    GameHarness& Game() { return *_game; }
    ShuffleSkill& Skill() { return *UIDataContainer::Instance()->shuffleSkill; }
    ShuffleMidIcon& Icon() { return *UIDataContainer::Instance()->shuffleObject; }

    // A player's press and release on the button.
    void PressShuffle() {
        auto& rect = *Skill().Object().GetComponent<engine::ui::RectTransform>();
        rect.SyncLayout();
        engine::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        _game->Host().PressAt(at);
        _game->Step(1);
        _game->Host().ReleaseAt(at);
        _game->Step(1);
    }

private:
    std::unique_ptr<GameHarness> _game;
};

struct LockCase {
    int levelIndex;
    bool usable;
};

class ShuffleLock : public testing::TestWithParam<LockCase> {};

TEST_P(ShuffleLock, TheButtonIsLockedBelowLevelIndexTwoAndOtherwiseHasTwoCharges) {
    const auto [levelIndex, usable] = GetParam();
    ShuffleGame game(levelIndex);
    ShuffleSkill& skill = game.Skill();
    EXPECT_EQ(skill.IsUsable(), usable);
    EXPECT_EQ(skill.locked->ActiveSelf(), !usable);
    EXPECT_EQ(skill.unlocked->ActiveSelf(), usable);
    EXPECT_EQ(skill.count, 2);
    EXPECT_EQ(skill.counter->Text(), "2");

    engine::LogCapture log;
    const auto before = game.Game().BoardText();
    game.PressShuffle();
    EXPECT_EQ(log.Count("222222222222222"), usable ? 1 : 0);
    EXPECT_EQ(LevelManager::CanClick, !usable) << "a locked press closes nothing";
    EXPECT_EQ(game.Icon().Object().ActiveSelf(), usable);
    if (!usable) {
        game.Game().Host().RunFor(3);
        EXPECT_EQ(game.Game().BoardText(), before);
        EXPECT_EQ(skill.count, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(ByLevel, ShuffleLock,
                         testing::Values(LockCase{0, false}, LockCase{1, false}, LockCase{2, true}, LockCase{3, true}));

TEST(ShuffleCharges, TheSecondChargeDisablesTheButtonUntilTheNextReassignment) {
    ShuffleGame game(2);
    ShuffleSkill& skill = game.Skill();
    engine::LogCapture log;
    game.PressShuffle();
    EXPECT_EQ(skill.count, 1);
    EXPECT_EQ(skill.counter->Text(), "1");
    EXPECT_TRUE(skill.IsUsable());
    ASSERT_TRUE(game.Game().RunUntilSettled());

    game.PressShuffle();
    EXPECT_EQ(skill.count, 0);
    EXPECT_EQ(skill.counter->Text(), "0");
    EXPECT_FALSE(skill.IsUsable());
    ASSERT_TRUE(game.Game().RunUntilSettled());
    ASSERT_TRUE(LevelManager::CanClick);

    game.PressShuffle();
    EXPECT_EQ(log.Count("222222222222222"), 2) << "a press without charges logs nothing";
    EXPECT_TRUE(LevelManager::CanClick);
    EXPECT_FALSE(game.Icon().Object().ActiveSelf());

    // The new-level step after a win or a loss reassigns the display.
    Kelo::UIController::Instance()->ReAssign();
    EXPECT_EQ(skill.count, 2);
    EXPECT_EQ(skill.counter->Text(), "2");
    EXPECT_TRUE(skill.IsUsable());

    // Charges that carry over are not refilled, and a spent skill stays off.
    skill.reAssignEveryLevel = false;
    skill.count = 0;
    Kelo::UIController::Instance()->ReAssign();
    EXPECT_EQ(skill.count, 0);
    EXPECT_FALSE(skill.IsUsable());
    skill.count = 1;
    Kelo::UIController::Instance()->ReAssign();
    EXPECT_TRUE(skill.IsUsable());
}

TEST(ShuffleLayout, BoxesAndVoidsKeepTheirCellsWhileEggsAndBoostersAreDealtAnew) {
    for (std::uint32_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        ShuffleGame game(2, kMixed, seed);
        FieldBoard& board = game.Game().Board();
        const std::vector<SquareRef> start = board.squaresArray();
        game.PressShuffle();
        // The array is replaced in one step after the spin, before the spread and the cascade.
        ASSERT_TRUE(game.Game().RunUntil([&] { return board.squaresArray() != start; }, 4));
        const std::vector<SquareRef> dealt = board.squaresArray();
        ASSERT_EQ(dealt.size(), start.size());

        std::multiset<std::pair<int, int>> kindsBefore, kindsAfter;
        int moved = 0;
        for (std::size_t j = 0; j < start.size(); ++j) {
            ASSERT_TRUE(start[j] && dealt[j]) << "cell " << j;
            if (!IsMover(start[j])) {
                EXPECT_EQ(dealt[j], start[j]) << "a box or void moved from cell " << j;
                continue;
            }
            EXPECT_TRUE(IsMover(dealt[j])) << "cell " << j;
            kindsBefore.insert({static_cast<int>(start[j]->squareType), start[j]->counter});
            kindsAfter.insert({static_cast<int>(dealt[j]->squareType), dealt[j]->counter});
            moved += dealt[j] != start[j] ? 1 : 0;
            const int columns = board.column();
            EXPECT_EQ(dealt[j]->col, static_cast<int>(j) % columns);
            EXPECT_EQ(dealt[j]->row, static_cast<int>(j) / columns);
            EXPECT_EQ(dealt[j]->position, board.GetPosition(dealt[j]->col, dealt[j]->row));
        }
        EXPECT_EQ(kindsAfter, kindsBefore);
        EXPECT_GT(moved, 10) << "eggs and boosters are dealt at random";

        // Spread out, every square sits on its new cell.
        game.Game().Host().RunFor(0.6);
        for (const SquareRef& s : dealt) {
            if (s && s->squareType != SquareType::None) {
                EXPECT_EQ(s->Transform().LocalPosition(), s->position) << s->Object().Name();
            }
        }
    }
}

TEST(ShuffleGate, TapsStayClosedFromThePressToTheEndOfTheCascadeAfterIt) {
    // Nothing but eggs of number 1: whatever the deal, the new layout holds runs to merge.
    ShuffleGame game(2, {"1 1 2 1 1", "2 2 3 2 2", "1 1 2 1 1", "3 3 1 3 3", "1 1 2 1 1"});
    FieldBoard& board = game.Game().Board();
    const int moves = LevelManager::MoveCount;
    game.PressShuffle();
    const double pressed = engine::Time::Now();
    ASSERT_FALSE(LevelManager::CanClick);

    // A tap in the middle of the gather, the spin and the spread does nothing, nor does a second press.
    engine::LogCapture log;
    for (double at : {0.5, 1.3, 2.0}) {
        game.Game().Host().RunFor(pressed + at - engine::Time::Now());
        const auto layout = board.squaresArray();
        game.Game().TapCell(0, 0);
        game.PressShuffle();
        EXPECT_EQ(board.squaresArray().size(), layout.size());
        EXPECT_EQ(LevelManager::MoveCount, moves) << "at " << at << " s";
        EXPECT_FALSE(LevelManager::CanClick) << "at " << at << " s";
    }
    EXPECT_EQ(log.Count("222222222222222"), 0);
    EXPECT_EQ(game.Skill().count, 1);

    ASSERT_TRUE(game.Game().RunUntil([] { return LevelManager::CanClick; }, 20));
    EXPECT_FALSE(HasRun(board)) << "taps reopen only once the cascade has merged every run";
    for (const SquareRef& s : board.squaresArray()) EXPECT_TRUE(s) << "the board is full again";
    EXPECT_EQ(LevelManager::MoveCount, moves) << "a shuffle costs no move";
    EXPECT_GT(engine::Time::Now() - pressed, 2.0);
}

TEST(ShuffleGate, ALayoutWithoutRunsReopensTapsAsSoonAsTheSpreadEnds) {
    ShuffleGame game(2, {"1 !", "! 2"});  // one egg per free cell pair: no deal can make a run
    game.PressShuffle();
    const double pressed = engine::Time::Now();
    ASSERT_TRUE(game.Game().RunUntil([] { return LevelManager::CanClick; }, 5));
    const double took = engine::Time::Now() - pressed;
    // About 1 s of gather, 0.5 to 1 s of spin and 0.5 s of spread.
    EXPECT_GT(took, 1.9);
    EXPECT_LT(took, 2.8);
    EXPECT_TRUE(game.Icon().Object().ActiveSelf()) << "the icon is still popping out";
    game.Game().Host().RunFor(0.6);
    EXPECT_FALSE(game.Icon().Object().ActiveSelf());
}

TEST(ShuffleIcon, SpinsWithTheShuffleSoundAndStopsWhereItGot) {
    ShuffleGame game(2, {"1 !", "! 2"});
    ShuffleMidIcon& icon = game.Icon();
    SoundBase::Instance()->ClearPlayed();
    game.PressShuffle();
    EXPECT_TRUE(icon.Object().ActiveSelf());
    ASSERT_TRUE(game.Game().RunUntil([] { return LevelManager::CanClick; }, 5));
    const auto& played = SoundBase::Instance()->Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Shuffle"), 1);
    const float angle = icon.Transform().LocalEulerAngles().z;
    game.Game().Host().RunFor(1);
    EXPECT_FLOAT_EQ(icon.Transform().LocalEulerAngles().z, angle) << "the spin stopped with the spin time";
    EXPECT_GT(std::min(angle, 360 - angle), 1.0f) << "it turned and kept its angle";
}

// The win of the level at index 1 makes the level number 3 (a row of three "2"s closes the goal).
class ShuffleUnlock : public testing::Test {
protected:
    void Win(int levelIndex) {
        LevelSpec layout;
        layout.grid = {"4 5 1 4 5", "1 4 5 1 4", "2 2 3 1 5"};
        layout.goals = {TargetData{TargetType::RandomSquare, 3, 0}};
        game = std::make_unique<GameHarness>(GameHarness::Options{
            CatalogOf(std::vector<LevelData>(4, MakeLevel(layout))), levelIndex, levelIndex + 1});
        ASSERT_TRUE(game->StartLevel());
        game->TapCell(2, 2);
        const int number = levelIndex + 2;
        ASSERT_TRUE(game->RunUntil([&] { return Kelo::SaveController::LevelTotal() == number; }, 8));
        advanced = engine::Time::Now();
        auto* win = engine::FindFirst<Kelo::WinPanel>(true);
        ASSERT_TRUE(win);
        ASSERT_TRUE(game->RunUntil([win] { return win->Object().ActiveInHierarchy(); }, 8));
        opened = engine::Time::Now();
    }

    std::unique_ptr<GameHarness> game;
    double advanced = 0, opened = 0;
};

TEST_F(ShuffleUnlock, TheWinThatMakesLevelNumberThreeWaitsForTheUnlockEffect) {
    Win(1);
    engine::Ref<ShuffleSkill> skill = UIDataContainer::Instance()->shuffleSkill;
    ASSERT_TRUE(skill);
    EXPECT_GE(opened - advanced, skill->particleDuration - 1e-6) << "at least particleDuration";
    EXPECT_LT(opened - advanced, skill->particleDuration + 0.2);
    EXPECT_FALSE(skill->unlockParticle) << "played once";
    // The effect lingers a few seconds, then goes.
    EXPECT_TRUE(engine::FindActiveByName("Unlock Effect"));
    game->Host().RunFor(3.1);
    EXPECT_FALSE(engine::FindActiveByName("Unlock Effect"));
}

TEST_F(ShuffleUnlock, OtherWinsOpenTheWinScreenAtOnce) {
    Win(3);
    EXPECT_LT(opened - advanced, 0.05);
    EXPECT_TRUE(UIDataContainer::Instance()->shuffleSkill->unlockParticle) << "kept for its own win";
}

TEST(ShuffleUnlockEffect, AStillPlayingEffectIsWaitedForAndASecondUnlockEndsAtOnce) {
    ShuffleGame game(2, {"1 !", "! 2"});
    ShuffleSkill& skill = game.Skill();
    skill.unlockParticle->Config().loop = true;  // plays until stopped
    engine::Ref<engine::ParticleSystem> effect = skill.unlockParticle;
    bool done = false;
    auto unlock = [](ShuffleSkill& s, bool& flag) -> engine::Task<> {
        co_await s.Unlock();
        flag = true;
    };
    unlock(skill, done).Forget();
    game.Game().Host().RunFor(2);
    EXPECT_FALSE(done) << "still playing";
    effect->Stop();
    game.Game().Step(2);
    EXPECT_TRUE(done);

    bool again = false;
    unlock(skill, again).Forget();
    EXPECT_TRUE(again) << "no effect left";
}

}  // namespace
