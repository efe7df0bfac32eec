#include <gtest/gtest.h>

#include "gameplay/LevelPack.h"

namespace {

// Cells that are eggs on the start board: the scan matches Normal eggs, and grass cells start as eggs.
bool IsEgg(const LevelData& level, int i) {
    const SquareType t = level.squareTypes[static_cast<std::size_t>(i)];
    return t == SquareType::Normal || t == SquareType::Grass;
}

bool SameEgg(const LevelData& level, int a, int b) {
    return IsEgg(level, a) && IsEgg(level, b) &&
           level.levelNumbers[static_cast<std::size_t>(a)] == level.levelNumbers[static_cast<std::size_t>(b)];
}

// The first run of three equal eggs in a row or a column, as "(col,row)", or "".
std::string FirstRunOfThree(const LevelData& level) {
    for (int r = 0; r < level.row; ++r)
        for (int c = 0; c < level.column; ++c) {
            const int i = level.CellIndex(c, r);
            if (c + 2 < level.column && SameEgg(level, i, i + 1) && SameEgg(level, i + 1, i + 2))
                return "row run at (" + std::to_string(c) + "," + std::to_string(r) + ")";
            if (r + 2 < level.row && SameEgg(level, i, i + level.column) &&
                SameEgg(level, i + level.column, i + 2 * level.column))
                return "column run at (" + std::to_string(c) + "," + std::to_string(r) + ")";
        }
    return "";
}

// Taps that make a run at once: a start board without any is dead on arrival.
int OpeningTaps(LevelData level) {
    int taps = 0;
    for (int i = 0; i < level.row * level.column; ++i) {
        int& n = level.levelNumbers[static_cast<std::size_t>(i)];
        if (!IsEgg(level, i) || n == 0) continue;
        --n;
        taps += FirstRunOfThree(level).empty() ? 0 : 1;
        ++n;
    }
    return taps;
}

// Loaded once; a refused pack fails each test with its error line.
const LevelCatalog& Shipped() {
    static const LevelCatalog catalog = LevelPack::Load(LevelPack::DefaultDirectory);
    return catalog;
}

TEST(ShippedLevels, PassTheCheckInPlayOrderWithTheLoopTable) {
    ASSERT_EQ(Shipped().levels.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Shipped().levels[i].levelName, "Level " + std::to_string(i + 1));
    EXPECT_EQ(Shipped().LoopsLevel, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

TEST(ShippedLevels, StartWithoutARunOfThreeAndWithOpeningTaps) {
    for (std::size_t i = 0; i < Shipped().levels.size(); ++i) {
        const LevelData& level = Shipped().levels[i];
        EXPECT_EQ(FirstRunOfThree(level), "") << level.levelName;
        // A tutorial level opens on the one tap its flow points at.
        EXPECT_GE(OpeningTaps(level), i < 4 ? 1 : 4) << level.levelName;
        EXPECT_GE(std::min(level.row, level.column), 5) << level.levelName;
        EXPECT_LE(std::max(level.row, level.column), 9) << level.levelNumbers.size();
    }
}

TEST(ShippedLevels, FirstFourHoldPlainEggsOnly) {
    for (int i = 0; i < 4; ++i) {
        const LevelData& level = Shipped().levels[static_cast<std::size_t>(i)];
        EXPECT_TRUE(std::all_of(level.squareTypes.begin(), level.squareTypes.end(),
                                [](SquareType t) { return t == SquareType::Normal; }))
            << level.levelName;
    }
}

TEST(ShippedLevelsCheck, FindsARunOfThree) {
    LevelData level;
    level.row = 3;
    level.column = 3;
    level.squareTypes.assign(9, SquareType::Normal);
    level.levelNumbers = {1, 2, 1, 2, 1, 2, 1, 2, 3};
    EXPECT_EQ(FirstRunOfThree(level), "");
    level.levelNumbers[4] = 2;
    EXPECT_EQ(FirstRunOfThree(level), "column run at (1,0)");
    level.squareTypes[4] = SquareType::Box;
    EXPECT_EQ(FirstRunOfThree(level), "");
    level.squareTypes[4] = SquareType::Grass;
    EXPECT_NE(FirstRunOfThree(level), "");
}

}  // namespace
