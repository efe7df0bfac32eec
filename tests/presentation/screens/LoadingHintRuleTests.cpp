// The loading screen's hint for level numbers 1 and 5 on: drawn at random over every hint, never the one
// a random draw or level number 4 showed just before. Fixed hints of numbers 2 and 3 do not count.
#include <gtest/gtest.h>

#include <set>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "presentation/screens/LoadPanel.h"

namespace {

class HintRule : public testing::Test {
protected:
    HintRule() {
        for (int i = 0; i < kHints; ++i) panel.hints.emplace_back(engine::CreateObject("Hint " + std::to_string(i)));
    }

    static constexpr int kHints = 4;
    static constexpr int kDraws = 200;
    engine::HeadlessHost host;
    LoadPanel& panel = engine::CreateObject("Load Panel").AddComponent<LoadPanel>();
};

TEST_F(HintRule, RandomHintsReachEveryHintAndNeverRepeatTheLastOne) {
    std::set<int> seen;
    int last = panel.ChooseHint(1);
    seen.insert(last);
    for (int i = 0; i < kDraws; ++i) {
        const int hint = panel.ChooseHint(i % 2 == 0 ? 5 + i : 1);
        ASSERT_NE(hint, last) << "draw " << i;
        seen.insert(hint);
        last = hint;
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(HintRule, AfterLevelNumber4TheNextRandomHintIsNeverHint2) {
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
        ASSERT_EQ(panel.ChooseHint(4), 2);
        const int hint = panel.ChooseHint(5);
        ASSERT_NE(hint, 2);
        seen.insert(hint);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 3}));
}

TEST_F(HintRule, TheFixedHintsOfNumbers2And3DoNotCountAsTheLastOne) {
    std::set<int> afterFixed;
    for (int i = 0; i < kDraws; ++i) {
        const int random = panel.ChooseHint(6);
        const int fixed = panel.ChooseHint(2 + i % 2);
        ASSERT_EQ(fixed, i % 2);
        const int next = panel.ChooseHint(7);
        ASSERT_NE(next, random) << "the last random hint still counts";
        if (next == fixed) afterFixed.insert(fixed);
    }
    EXPECT_EQ(afterFixed, (std::set<int>{0, 1})) << "a random hint may repeat the fixed one just shown";
}

}  // namespace
