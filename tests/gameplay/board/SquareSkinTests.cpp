// The unused piece holder picks its sprite from the square manager's tables.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/world/Image.h"
#include "gameplay/board/SquareManager.h"
#include "gameplay/board/SquareSkin.h"

namespace {

struct SkinCase {
    SquareType type;
    int counter;
    const char* expected;  // sprite name, or "" for none
};

class SquareSkinSprite : public testing::TestWithParam<SkinCase> {};

// One sprite per name, so a test can tell which table entry it got.
engine::SpritePtr Named(const std::string& name) {
    static std::map<std::string, engine::SpritePtr> made;
    auto& sprite = made[name];
    if (!sprite) sprite = engine::Sprite::Create(engine::Image::Create(1, 1));
    return sprite;
}

TEST_P(SquareSkinSprite, ComesFromTheTableOfItsType) {
    const auto [type, counter, expected] = GetParam();
    engine::Runtime runtime;
    auto& manager = engine::CreateObject("Square Manager").AddComponent<SquareManager>();
    for (int i = 0; i < 5; ++i) manager.squareSprites.push_back(Named("egg" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) manager.boxSprites.push_back(Named("box" + std::to_string(i)));
    for (const char* b : {"rocketH", "rocketV", "tnt", "heli", "ball"}) manager.boosterSprites.push_back(Named(b));
    auto& renderer = engine::CreateObject("Skin").AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(Named("old"));
    SquareSkin skin{engine::Ref<engine::SpriteRenderer>(renderer), {}, engine::Ref<SquareManager>(manager)};
    skin.SetCounter(type, counter);
    EXPECT_EQ(renderer.GetSprite(), *expected ? Named(expected) : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, SquareSkinSprite,
                         testing::Values(SkinCase{SquareType::Normal, 3, "egg3"}, SkinCase{SquareType::Box, 1, "box0"},
                                         SkinCase{SquareType::Box, 3, "box2"},
                                         SkinCase{SquareType::HorizontalExplainer, 0, "rocketH"},
                                         SkinCase{SquareType::VerticalExplainer, 0, "rocketV"},
                                         SkinCase{SquareType::Tnt, 0, "tnt"}, SkinCase{SquareType::Helicopter, 0, "heli"},
                                         SkinCase{SquareType::ColorBall, 0, "ball"}, SkinCase{SquareType::Grass, 2, ""},
                                         SkinCase{SquareType::GoldEgg, 5, ""}));

TEST(SquareSkin, ACounterPastItsTableIsARangeErrorNotAStraySprite) {
    engine::Runtime runtime;
    auto& manager = engine::CreateObject("Square Manager").AddComponent<SquareManager>();
    manager.squareSprites.push_back(Named("egg0"));
    auto& renderer = engine::CreateObject("Skin").AddComponent<engine::SpriteRenderer>();
    SquareSkin skin{engine::Ref<engine::SpriteRenderer>(renderer), {}, engine::Ref<SquareManager>(manager)};
    EXPECT_THROW(skin.SetCounter(SquareType::Normal, 1), engine::RangeError);
    EXPECT_THROW(skin.SetCounter(SquareType::Box, 0), engine::RangeError) << "box hit points start at 1";
}

}  // namespace
