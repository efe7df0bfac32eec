// Boosters on the real game scene: what each clears, chains, the refill once after the chain, the tap
// gate, the gold egg's burst and the booster sound throttle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "GameHarness.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/SquareManager.h"
#include "gameplay/boosters/Booster.h"
#include "presentation/audio/SoundBase.h"

using namespace testing_support;

namespace {

// The board as it stands when the refill starts: each cell shows its starting square, "." once that
// square is gone or leaving the board.
struct ChainResult {
    std::vector<std::string> board;
    bool gateClosedThroughout = true;
    bool refilled = false;
};

class BoosterBoard {
public:
    explicit BoosterBoard(std::vector<std::string> grid, int levelIndex = 0) {
        LevelSpec spec;
        spec.grid = std::move(grid);
        _game = std::make_unique<GameHarness>(
            GameHarness::Options{CatalogOf(std::vector<LevelData>(4, MakeLevel(spec))), levelIndex, levelIndex + 1});
        EXPECT_TRUE(_game->StartLevel());
        FieldBoard& board = _game->Board();
        for (int r = 0; r < board.row(); ++r)
            for (int c = 0; c < board.column(); ++c) _start[{c, r}] = board.GetSquare(c, r, false);
    }

    GameHarness& Game() { return *_game; }
    SquareRef Start(int col, int row) { return _start.at({col, row}); }

    // Taps a cell and runs until the first new square falls in (or taps reopen with nothing to refill).
    ChainResult TapAndRunChain(int col, int row, bool watchGate = true) {
        ChainResult result;
        _game->TapCell(col, row);
        auto isNew = [&] {
            for (const SquareRef& s : _game->Board().squaresArray())
                if (s && std::none_of(_start.begin(), _start.end(), [&](const auto& kv) { return kv.second == s; }))
                    return true;
            return false;
        };
        for (int frame = 0; frame < 60 * 30; ++frame) {
            if (isNew()) {
                result.refilled = true;
                break;
            }
            // During a gold egg's burst taps stay open while its flyers are in the air.
            if (watchGate && LevelManager::CanClick) {
                result.gateClosedThroughout = false;
                break;
            }
            _game->Step();
        }
        FieldBoard& board = _game->Board();
        for (int r = 0; r < board.row(); ++r) {
            std::string line;
            for (int c = 0; c < board.column(); ++c) {
                const SquareRef& s = _start.at({c, r});
                if (c > 0) line += ' ';
                line += (!s || s->IsEnded) ? "." : GameHarness::CellText(s);
            }
            result.board.push_back(line);
        }
        return result;
    }

private:
    std::unique_ptr<GameHarness> _game;
    std::map<std::pair<int, int>, SquareRef> _start;
};

struct ClearCase {
    const char* name;
    std::vector<std::string> grid;
    int col, row;
    std::vector<std::string> cleared;
};

TEST(Booster, EachBoosterClearsItsCellsAndTheRefillWaitsForTheWholeChain) {
    const std::vector<ClearCase> cases{
        {"row rocket", {"1 2 1 2 1", "2 1 2 1 2", "1 2 Y 2 1", "2 1 2 1 2", "1 2 1 2 1"}, 2, 2,
         {"1 2 1 2 1", "2 1 2 1 2", ". . . . .", "2 1 2 1 2", "1 2 1 2 1"}},
        {"column rocket", {"1 2 1 2 1", "2 1 2 1 2", "1 2 V 2 1", "2 1 2 1 2", "1 2 1 2 1"}, 2, 2,
         {"1 2 . 2 1", "2 1 . 1 2", "1 2 . 2 1", "2 1 . 1 2", "1 2 . 2 1"}},
        {"rocket at the left edge", {"1 2 1 2 1", "2 1 2 1 2", "Y 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1"}, 0, 2,
         {"1 2 1 2 1", "2 1 2 1 2", ". . . . .", "2 1 2 1 2", "1 2 1 2 1"}},
        {"boxes lose one point, void and colour ball untouched",
         {"1 2 1 2 1", "2 1 2 1 2", "Y ! 2B3 C 1B3", "2 1 2 1 2", "1 2 1 2 1"}, 0, 2,
         {"1 2 1 2 1", "2 1 2 1 2", ". ! B1 C 3", "2 1 2 1 2", "1 2 1 2 1"}},
        {"tnt", {"1 2 1 2 1", "2 1 2 1 2", "1 2 T 2 1", "2 1 2 1 2", "1 2 1 2 1"}, 2, 2,
         {"1 2 1 2 1", "2 . . . 2", "1 . . . 1", "2 . . . 2", "1 2 1 2 1"}},
        {"tnt in a corner beside a void", {"T 2 1 2 1", "! 1 2 1 2", "1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1"}, 0, 0,
         {". . 1 2 1", "! . 2 1 2", "1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1"}},
        {"row rocket sets off a column rocket", {"1 2 1 2 1", "2 1 2 1 2", "Y 2 1 V 1", "2 1 2 1 2", "1 2 1 2 1"}, 0, 2,
         {"1 2 1 . 1", "2 1 2 . 2", ". . . . .", "2 1 2 . 2", "1 2 1 . 1"}},
        {"rocket sets off a tnt", {"1 2 1 2 1", "Y 2 1 T 1", "1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1"}, 0, 1,
         {"1 2 . . .", ". . . . .", "1 2 . . .", "2 1 2 1 2", "1 2 1 2 1"}},
        {"helicopter hits its neighbours and flies to the box", {"H 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 3B1"}, 0, 0,
         {". . 1 2 1", ". 1 2 1 2", "1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 B2"}},
        {"helicopter sets off a rocket beside it", {"H Y 1 2 1", "2 1 2 1 2", "1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 2B1"}, 0, 0,
         {". . . . .", ". 1 2 1 2", "1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 B1"}},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoosterBoard board(c.grid);
        const ChainResult result = board.TapAndRunChain(c.col, c.row);
        EXPECT_TRUE(result.refilled);
        EXPECT_TRUE(result.gateClosedThroughout) << "taps reopened before the refill";
        EXPECT_EQ(result.board, c.cleared);
        ASSERT_TRUE(board.Game().RunUntilSettled());
        EXPECT_TRUE(LevelManager::CanClick);
        EXPECT_EQ(LevelManager::MoveCount, 20) << "a booster tap costs no move";
        for (const std::string& line : board.Game().BoardText()) EXPECT_EQ(line.find('.'), std::string::npos) << line;
    }
}

TEST(Booster, ABoosterReachedByTwoHitsFiresOnce) {
    // The column rocket sets off both row rockets; the tnt lies in row 3 and in the second column rocket's
    // column, so two hits reach it.
    BoosterBoard board({"1 2 V 2 1", "2 1 Y 1 V", "1 2 1 2 1", "2 1 Y 1 T", "1 2 1 2 1"}, Booster::kTntTutorialLevelIndex);
    int stops = 0;
    Booster::StopTutorialFinger = [&stops] { ++stops; };
    const ChainResult result = board.TapAndRunChain(2, 0);
    Booster::StopTutorialFinger = nullptr;
    EXPECT_TRUE(result.refilled);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(result.board, (std::vector<std::string>{"1 2 . 2 .", ". . . . .", "1 2 . . .", ". . . . .", "1 2 . . ."}));
}

TEST(Booster, OnlyATntOnTheTutorialLevelStopsTheFinger) {
    for (int levelIndex : {0, Booster::kTntTutorialLevelIndex}) {
        BoosterBoard board({"1 2 1 2 1", "Y 2 1 T 1", "1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1"}, levelIndex);
        int stops = 0;
        Booster::StopTutorialFinger = [&stops] { ++stops; };
        board.TapAndRunChain(0, 1);
        Booster::StopTutorialFinger = nullptr;
        EXPECT_EQ(stops, levelIndex == Booster::kTntTutorialLevelIndex ? 1 : 0) << "level index " << levelIndex;
    }
}

TEST(Booster, TheColourBallClearsEveryEggOfOneLevel) {
    BoosterBoard board({"1 2 1 2 1", "2 3 2 1 2", "1 2 C 2 1", "2 1 2 3 2", "1 2 1 2 1"});
    const ChainResult result = board.TapAndRunChain(2, 2);
    EXPECT_TRUE(result.gateClosedThroughout);
    EXPECT_EQ(result.board[2][4], '.') << "the ball leaves";
    std::set<char> clearedLevels, keptLevels;
    const auto start = std::vector<std::string>{"1 2 1 2 1", "2 3 2 1 2", "1 2 C 2 1", "2 1 2 3 2", "1 2 1 2 1"};
    for (std::size_t r = 0; r < start.size(); ++r)
        for (std::size_t i = 0; i < start[r].size(); i += 2)
            if (start[r][i] != 'C') (result.board[r][i] == '.' ? clearedLevels : keptLevels).insert(start[r][i]);
    EXPECT_LE(clearedLevels.size(), 1u);
    for (char level : clearedLevels) EXPECT_EQ(keptLevels.count(level), 0u) << "every egg of level " << level;
    ASSERT_TRUE(board.Game().RunUntilSettled());
}

// While a colour ball runs, another effect can take its eggs, and a cascade running beside a burst can
// reopen taps and so let the ball be tapped again; the ball must skip what is gone and fire only once.
TEST(Booster, AColourBallSkipsWhatIsGoneAndFiresOnce) {
    // Only eggs of number 1, split by voids, so the ball takes every egg and no run forms.
    const std::vector<std::string> grid{"1 1 ! 1 1", "1 1 ! 1 1", "! ! C ! !", "1 1 ! 1 1", "1 1 ! 1 1"};
    struct Case {
        const char* name;
        std::function<void(BoosterBoard&)> meanwhile;
    };
    const std::vector<Case> cases{
        {"an egg destroyed while the ball's effect flies to it",
         [](BoosterBoard& b) { engine::Destroy(b.Start(0, 0)->Object()); }},
        {"the ball tapped again while it runs",
         [](BoosterBoard& b) {
             b.Game().Step(40);  // past the booster sound's one-second throttle, so a second firing would sound
             LevelManager::CanClick = true;
             b.Game().TapCell(2, 2);
             b.Game().Step(2);
             LevelManager::CanClick = false;  // closed again, so the run below waits for the ball's own end
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoosterBoard board(grid);
        engine::LogCapture log;
        SoundBase::Instance()->ClearPlayed();
        board.Game().TapCell(2, 2);
        board.Game().Step(33);  // past the ball's first 500 ms: the first egg's effect is in the air
        c.meanwhile(board);
        ASSERT_TRUE(board.Game().RunUntilSettled());
        EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
        const auto& played = SoundBase::Instance()->Played();
        EXPECT_EQ(std::count(played.begin(), played.end(), "Expander-Booster"), 1) << "the ball fired once";
        EXPECT_EQ(LevelManager::MoveCount, 20);
        for (const std::string& line : board.Game().BoardText()) EXPECT_EQ(line.find('.'), std::string::npos) << line;
    }
}

TEST(Booster, TheBoosterSoundPlaysOncePerSecond) {
    BoosterBoard board({"1 2 1 2 1", "2 1 2 1 2", "Y 2 1 V 1", "2 1 2 1 2", "1 2 1 2 H"});
    SoundBase::Instance()->ClearPlayed();
    board.TapAndRunChain(0, 2);
    auto count = [](const std::string& name) {
        const auto& played = SoundBase::Instance()->Played();
        return std::count(played.begin(), played.end(), name);
    };
    EXPECT_EQ(count("Expander-Booster"), 1) << "the second rocket fired within a second of the first";
    ASSERT_TRUE(board.Game().RunUntilSettled());
    board.Game().Step(61);
    board.Game().TapCell(4, 4);
    ASSERT_TRUE(board.Game().RunUntilSettled());
    EXPECT_EQ(count("Fan-Booster"), 1);
}

TEST(Booster, TheGoldEggBurstCostsOneMoveAndRefillsAfterItsThreeBoosters) {
    BoosterBoard board({"1 2 1 2 1", "2 1 2 1 2", "1 2 5 2 1", "2 1 2 1 2", "1 2 1 2 1"});
    SquareRef gold = board.Start(2, 2);
    gold->Upgrade();
    ASSERT_EQ(gold->squareType, SquareType::GoldEgg);
    const ChainResult result = board.TapAndRunChain(2, 2, false);
    EXPECT_EQ(LevelManager::MoveCount, 19);
    EXPECT_TRUE(result.refilled);
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->squareType, SquareType::Normal);
    EXPECT_EQ(gold->counter, 0) << "the gold egg stays as a level-0 egg";
    int cleared = 0;
    for (const std::string& line : result.board) cleared += static_cast<int>(std::count(line.begin(), line.end(), '.'));
    EXPECT_GE(cleared, 9) << "a row, a column and a blast went before the refill";
    ASSERT_TRUE(board.Game().RunUntilSettled());
    EXPECT_EQ(LevelManager::MoveCount, 19);
    for (const std::string& line : board.Game().BoardText()) EXPECT_EQ(line.find('.'), std::string::npos) << line;
}

// The burst leaves taps open while its flyers are in the air; with the last move spent on the gold egg,
// a tap on an egg or a booster then does nothing, and the burst's own turn ends the level.
TEST(Booster, NothingTakesATapOnceTheGoldEggSpentTheLastMove) {
    for (const auto& [col, row] : {std::pair{5, 6}, std::pair{6, 6}}) {
        SCOPED_TRACE(col == 5 ? "an egg" : "a rocket");
        LevelSpec spec;
        spec.grid = {"5 2 1 2 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 1", "2 1 2 1 2 1 2",
                     "1 2 1 2 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 Y"};
        spec.moves = 1;
        GameHarness game({CatalogOf({MakeLevel(spec)})});
        ASSERT_TRUE(game.StartLevel());
        game.Board().GetSquare(0, 0, false)->Upgrade();
        game.TapCell(0, 0);
        ASSERT_EQ(LevelManager::MoveCount, 0);
        ASSERT_TRUE(game.RunUntil([] { return !SquareManager::Instance()->IsClickLocked(); }, 1));
        ASSERT_TRUE(LevelManager::CanClick) << "the flyers are still in the air";

        SquareRef tapped = game.Board().GetSquare(col, row, false);
        const std::string before = GameHarness::CellText(tapped);
        game.TapCell(col, row);
        EXPECT_EQ(LevelManager::MoveCount, 0);
        EXPECT_EQ(GameHarness::CellText(tapped), before);
        EXPECT_FALSE(tapped->IsEnded);
        EXPECT_TRUE(game.RunUntil([] { return LevelManager::Instance()->levelState() == LevelState::End; }, 60))
            << "the burst's turn ends the level";
        EXPECT_EQ(LevelManager::MoveCount, 0);
    }
}

TEST(Booster, CurvedPathsBowAwayFromTheirMainAxis) {
    const auto flat = Booster::GenerateCurvedPathPoints({0, 0, 0}, {4, 0, 0}, 10);
    ASSERT_EQ(flat.size(), 12u);
    EXPECT_LT(flat[5].y, -1.5f) << "left to right bows down";
    EXPECT_EQ(flat[11].z, -1);
    const auto up = Booster::GenerateCurvedPathPoints({2.5f, -4, 0}, {2.5f, 0, 0}, 10);
    for (std::size_t i = 1; i + 1 < up.size(); ++i) EXPECT_LE(std::abs(up[i].x), 3.0f);
    EXPECT_LT(up[5].x, 2.5f) << "bottom to top bows left";
    const auto none = Booster::GenerateCurvedPathPoints({1, 2, 3}, {4, 5, 6}, 0);
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[1].z, -1);
}

}  // namespace
