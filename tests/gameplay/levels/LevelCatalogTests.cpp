#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "gameplay/LevelCatalog.h"

namespace {

struct SelectCase {
    int listLength;
    std::vector<int> loops;
    int levelIndex;
    int expected;
};

void PrintTo(const SelectCase& c, std::ostream* os) {
    *os << c.listLength << " levels, index " << c.levelIndex;
}

class LevelSelection : public testing::TestWithParam<SelectCase> {};

TEST_P(LevelSelection, LoopsOnTheRemainderOfTheIndexItself) {
    const SelectCase& c = GetParam();
    EXPECT_EQ(LevelCatalog::SelectIndex(c.levelIndex, c.listLength, c.loops), c.expected) << "index " << c.levelIndex;
}

const std::vector<int> Loops234{2, 3, 4};
const std::vector<int> Loops10To19{10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

INSTANTIATE_TEST_SUITE_P(
    Table, LevelSelection,
    testing::Values(SelectCase{5, Loops234, 0, 0}, SelectCase{5, Loops234, 4, 4}, SelectCase{5, Loops234, 5, 2},
                    SelectCase{5, Loops234, 6, 3}, SelectCase{5, Loops234, 7, 4}, SelectCase{5, Loops234, 8, 2},
                    SelectCase{5, Loops234, 9, 3}, SelectCase{5, Loops234, 10, 2},
                    SelectCase{30, Loops10To19, 30, 10}, SelectCase{30, Loops10To19, 39, 19},
                    SelectCase{30, Loops10To19, 45, 15}, SelectCase{30, Loops10To19, 60, 10},
                    SelectCase{20, Loops10To19, 20, 10}, SelectCase{20, Loops10To19, 35, 15},
                    // A damaged saved index plays the first level.
                    SelectCase{5, Loops234, -1, 0}, SelectCase{5, Loops234, -2147483647 - 1, 0}));

TEST(LevelSelectionFaults, AreClearErrors) {
    EXPECT_THROW(LevelCatalog::SelectIndex(0, 0, Loops234), LevelCatalogError);
    EXPECT_THROW(LevelCatalog::SelectIndex(5, 5, {}), LevelCatalogError);
    EXPECT_EQ(LevelCatalog::SelectIndex(4, 5, {}), 4);  // an empty loop table matters only past the end
    try {
        LevelCatalog::SelectIndex(6, 5, {1, 7});
        FAIL();
    } catch (const engine::RangeError& e) {
        EXPECT_NE(std::string(e.what()).find("7"), std::string::npos) << e.what();
    }
}

TEST(LevelCatalogSelect, AnswersTheListEntry) {
    LevelCatalog catalog;
    for (int i = 0; i < 5; ++i) {
        catalog.levels.emplace_back();
        catalog.levels.back().levelName = "Level " + std::to_string(i + 1);
    }
    catalog.LoopsLevel = Loops234;
    EXPECT_EQ(catalog.Select(9).levelName, "Level 4");
    EXPECT_EQ(catalog.Select(-5).levelName, "Level 1");
}

}  // namespace
