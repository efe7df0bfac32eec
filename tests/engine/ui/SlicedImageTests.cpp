// A sliced image keeps its sprite's border at a fixed size and stretches the rest.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// A 100 x 60 picture with borders left 10, bottom 20, right 30, top 5.
class SlicedImage : public testing::Test {
protected:
    SlicedImage() {
        auto& canvas = CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        image = &CreateObject("Card", &canvas).AddComponent<ui::Image>();
        image->SetSprite(Sprite::Create(Image::Create(100, 60, {255, 255, 255, 255}), 100, {0.5f, 0.5f}, {10, 20, 30, 5}));
        image->SetType(ui::ImageType::Sliced);
    }

    HeadlessHost host;
    ui::Image* image = nullptr;
};

void ExpectRect(const SliceRect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_FLOAT_EQ(r.x, x) << what;
    EXPECT_FLOAT_EQ(r.y, y) << what;
    EXPECT_FLOAT_EQ(r.width, w) << what;
    EXPECT_FLOAT_EQ(r.height, h) << what;
}

TEST_F(SlicedImage, BordersKeepTheirSizeTimesTheScaleAndTheMiddleStretches) {
    image->SetSliceScale(2);
    ASSERT_TRUE(image->DrawsSliced());
    const auto slices = image->Slices({0, 0, 400, 300});
    ASSERT_EQ(slices.size(), 9u);
    // Bottom row first: the bottom border is the image's last 20 rows.
    ExpectRect(slices[0].target, 0, 0, 20, 40, "bottom left target");
    ExpectRect(slices[0].source, 0, 40, 10, 20, "bottom left source");
    ExpectRect(slices[4].target, 20, 40, 320, 250, "middle target");
    ExpectRect(slices[4].source, 10, 5, 60, 35, "middle source");
    ExpectRect(slices[8].target, 340, 290, 60, 10, "top right target");
    ExpectRect(slices[8].source, 70, 0, 30, 5, "top right source");
}

TEST_F(SlicedImage, ARectSmallerThanItsBordersShrinksThemAlikeAndDropsTheMiddle) {
    const auto slices = image->Slices({5, 0, 20, 300});  // 40 border pixels across, 20 units wide
    ASSERT_EQ(slices.size(), 6u) << "no middle column";
    ExpectRect(slices[0].target, 5, 0, 5, 20, "left column, a quarter of 20");
    ExpectRect(slices[1].target, 10, 0, 15, 20, "right column");
    ExpectRect(slices[1].source, 70, 40, 30, 20, "the right border's pixels, whole");
}

TEST_F(SlicedImage, OnlySlicedImagesWithABorderedSpriteDrawSliced) {
    image->SetType(ui::ImageType::Simple);
    EXPECT_FALSE(image->DrawsSliced());
    image->SetType(ui::ImageType::Sliced);
    image->SetSprite(Sprite::Create(Image::Create(8, 8, {}), 100));
    EXPECT_FALSE(image->DrawsSliced()) << "no border";
    image->SetSprite(nullptr);
    EXPECT_FALSE(image->DrawsSliced());
    EXPECT_TRUE(image->Slices({0, 0, 10, 10}).empty());
}

TEST(SpriteBorder, ABorderThatDoesNotFitTheImageIsRefused) {
    const ImagePtr pixels = Image::Create(40, 20, {});
    EXPECT_NO_THROW(Sprite(pixels, 100, {0.5f, 0.5f}, {20, 10, 20, 10}));
    EXPECT_THROW(Sprite(pixels, 100, {0.5f, 0.5f}, {21, 0, 20, 0}), std::invalid_argument);
    EXPECT_THROW(Sprite(pixels, 100, {0.5f, 0.5f}, {0, 11, 0, 10}), std::invalid_argument);
    try {
        Sprite(pixels, 100, {0.5f, 0.5f}, {-1, 0, 0, 0});
        ADD_FAILURE() << "a negative border was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("40 x 20"), std::string::npos) << e.what();
    }
}

}  // namespace
