#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "game/art/ArtSet.h"
#include "game/art/Pixmap.h"

namespace {

const art::ArtSet& Art() {
    static const art::ArtSet set = art::BuildGameArt();
    return set;
}

struct Extent {
    int width = 0, height = 0;
};

// Size of the box around the clearly visible pixels.
Extent OpaqueExtent(const engine::Image& image) {
    int x0 = image.Width(), y0 = image.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.GetPixel(x, y).a > 128) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    return x1 < 0 ? Extent{} : Extent{x1 - x0 + 1, y1 - y0 + 1};
}

std::array<double, 3> MeanOpaqueColour(const engine::Image& image) {
    std::array<double, 3> sum{};
    double count = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const engine::Rgba8 p = image.GetPixel(x, y);
            if (p.a < 250) continue;
            sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, count += 1;
        }
    for (double& s : sum) s /= std::max(count, 1.0);
    return sum;
}

TEST(GameArt, EveryDocumentedNameIsBuiltAtASensibleSize) {
    for (const std::string& name : art::ArtNames()) {
        SCOPED_TRACE(name);
        const engine::ImagePtr image = Art().Get(name);
        ASSERT_NE(image, nullptr);
        EXPECT_GE(image->Width(), 4);
        EXPECT_LE(image->Width(), 512);
        EXPECT_GE(image->Height(), 4);
        EXPECT_LE(image->Height(), 512);
        const Extent drawn = OpaqueExtent(*image);
        if (name != "EggShadow" && name != "Glow") {
            EXPECT_GT(drawn.width, 0) << "nothing visible";
        }
    }
    EXPECT_EQ(Art().images.size(), art::ArtNames().size());
}

TEST(GameArt, CellPicturesShareTheCellFrame) {
    for (const char* name : {"Egg0", "GoldEgg", "EggShadow", "CrackedEgg", "CrackedEggLid", "Box1", "Grass", "CellTile",
                             "RocketHorizontal", "RocketVertical", "Tnt", "Helicopter", "HelicopterRotor", "ColorBall"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Art().Get(name)->Width(), 128);
        EXPECT_EQ(Art().Get(name)->Height(), 128);
    }
}

TEST(GameArt, EggsOfEveryLevelLookDifferent) {
    std::vector<std::array<double, 3>> colours;
    for (const char* name : {"Egg0", "Egg1", "Egg2", "Egg3", "Egg4", "GoldEgg"})
        colours.push_back(MeanOpaqueColour(*Art().Get(name)));
    for (std::size_t a = 0; a < colours.size(); ++a)
        for (std::size_t b = a + 1; b < colours.size(); ++b) {
            const double d = std::hypot(colours[a][0] - colours[b][0], colours[a][1] - colours[b][1],
                                        colours[a][2] - colours[b][2]);
            EXPECT_GT(d, 25.0) << "eggs " << a << " and " << b << " have nearly the same colour";
        }
}

TEST(GameArt, RocketsPointAlongTheirLine) {
    const Extent horizontal = OpaqueExtent(*Art().Get("RocketHorizontal"));
    const Extent vertical = OpaqueExtent(*Art().Get("RocketVertical"));
    EXPECT_GT(horizontal.width, horizontal.height * 3 / 2);
    EXPECT_GT(vertical.height, vertical.width * 3 / 2);
}

TEST(GameArt, PicturesAreDrawnOnlyWhenReadAndTheSameWhenDrawnAgain) {
    const art::ArtSet set = art::BuildGameArt();
    for (const std::string& name : art::ArtNames()) {
        SCOPED_TRACE(name);
        const engine::ImagePtr image = set.Get(name);
        EXPECT_FALSE(image->HoldsPixels());
        const std::size_t size = static_cast<std::size_t>(image->Pitch()) * image->Height();
        const std::vector<std::uint8_t> first(image->Data(), image->Data() + size);
        image->ReleasePixels();
        EXPECT_FALSE(image->HoldsPixels());
        EXPECT_TRUE(std::equal(first.begin(), first.end(), image->Data()));
    }
}

TEST(GameArt, APictureDrawnAtTheWrongSizeIsLoggedAndLeftClear) {
    engine::LogCapture log;
    const engine::ImagePtr image = art::MadeImage(8, 8, [] { return art::Pixmap(8, 9); });
    EXPECT_EQ(image->GetPixel(7, 7), engine::Rgba8{});
    EXPECT_TRUE(log.Contains("8 x 9 was meant to be 8 x 8")) << "both sizes named";
}

TEST(GameArt, MissingNameIsNamedInTheError) {
    try {
        Art().Get("NoSuchPicture");
        FAIL() << "expected an error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchPicture"), std::string::npos);
    }
}

}  // namespace
