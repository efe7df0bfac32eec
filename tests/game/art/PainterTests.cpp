#include <gtest/gtest.h>

#include <numbers>

#include "engine/core/Errors.h"
#include "game/art/Painter.h"

using namespace art;

namespace {

double CoveredArea(const Pixmap& pixmap) {
    double area = 0;
    for (int y = 0; y < pixmap.Height(); ++y)
        for (int x = 0; x < pixmap.Width(); ++x) area += pixmap.At(x, y).a;
    return area;
}

const Color kRed{1, 0, 0, 1};

TEST(Painter, CircleIsAntiAliasedAndCoversItsArea) {
    Pixmap pixmap(64, 64);
    Painter(pixmap).Fill(Circle{{32, 32}, 20.25f}, Paint::Solid(kRed));
    EXPECT_NEAR(CoveredArea(pixmap), std::numbers::pi * 20.25 * 20.25, 4.0);
    EXPECT_FLOAT_EQ(pixmap.At(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(pixmap.At(0, 0).a, 0.0f);
    int partial = 0;
    for (int x = 0; x < 64; ++x) partial += pixmap.At(x, 32).a > 0.01f && pixmap.At(x, 32).a < 0.99f;
    EXPECT_GE(partial, 1) << "edges should be soft";
}

TEST(Painter, TransformScalesDesignUnitsToPixels) {
    Pixmap pixmap(64, 64);
    Painter painter(pixmap);
    painter.SetTransform(0.5f);
    painter.Fill(RoundRect{{0, 0}, {128, 64}, 0}, Paint::Solid(kRed));
    EXPECT_NEAR(CoveredArea(pixmap), 64 * 32, 1.0);
    EXPECT_THROW(painter.SetTransform(0), std::invalid_argument);
}

TEST(Painter, ShapesPastTheEdgesAreClipped) {
    Pixmap pixmap(16, 16);
    Painter painter(pixmap);
    painter.Fill(Circle{{-100, -100}, 1000}, Paint::Solid(kRed));
    painter.Fill(Capsule{{-50, 8}, {80, 8}, 3}, Paint::Solid(kRed).Soft(40));
    painter.Fill(Circle{{1e6f, 1e6f}, 5}, Paint::Solid(kRed));
    EXPECT_NEAR(CoveredArea(pixmap), 256, 0.01);
}

TEST(Painter, AtopStaysInsideAndEraseCutsOut) {
    Pixmap pixmap(32, 32);
    Painter painter(pixmap);
    painter.Fill(RoundRect{{0, 0}, {16, 32}, 0}, Paint::Solid(kRed));
    painter.Fill(RoundRect{{0, 0}, {32, 32}, 0}, Paint::Solid({0, 0, 1, 1}), Blend::Atop);
    EXPECT_EQ(pixmap.ColorAt(4, 4), (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(pixmap.At(24, 4).a, 0.0f);
    painter.Fill(RoundRect{{0, 0}, {8, 32}, 0}, Paint::Solid(Color::White()), Blend::Erase);
    EXPECT_FLOAT_EQ(pixmap.At(4, 4).a, 0.0f);
    EXPECT_NEAR(CoveredArea(pixmap), 8 * 32, 0.01);
}

TEST(Painter, TranslucentPaintKeepsItsColourInTheFinishedBytes) {
    Pixmap pixmap(8, 8);
    Painter(pixmap).FillAll(Paint::Solid({1, 0, 0, 0.5f}));
    const std::vector<std::uint8_t> bytes = pixmap.ToRgba8();
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[3], 128);
}

TEST(Painter, GradientsRunBetweenTheirStops) {
    const Paint linear = Paint::Linear({0, 0}, kRed, {10, 0}, Color{0, 0, 1, 1});
    EXPECT_EQ(linear.At({-5, 3}), kRed);
    EXPECT_EQ(linear.At({15, 3}), (Color{0, 0, 1, 1}));
    EXPECT_NEAR(linear.At({5, 0}).r, 0.5f, 0.01f);
    const Paint radial = Paint::Radial({0, 0}, 10, Color::White(), Color::Black());
    EXPECT_NEAR(radial.At({0, 5}).g, 0.5f, 0.01f);
    EXPECT_THROW(Paint::Radial({0, 0}, 0, Color::White(), Color::Black()), std::invalid_argument);
    EXPECT_THROW(Paint::Linear({0, 0}, {1, 1}, {}), std::invalid_argument);
}

TEST(Shapes, PolygonDistanceKnowsInsideFromOutsideOfConcaveShapes) {
    const Polygon star = Star({0, 0}, 10, 4, 5);
    EXPECT_LT(star.Distance({0, 0}), 0);
    EXPECT_LT(star.Distance({0, -9}), 0);   // in the top tip
    EXPECT_GT(star.Distance({5, -7}), 0);   // between two tips
    EXPECT_NEAR(star.Distance({0, -12}), 2, 1e-4);
    EXPECT_THROW(Star({0, 0}, 1, 1, 1), std::invalid_argument);
}

TEST(Pixmap, RejectsBadSizesAndOutOfRangePixels) {
    EXPECT_THROW(Pixmap(0, 4), std::invalid_argument);
    EXPECT_THROW(Pixmap(4, Pixmap::MaxSide + 1), std::invalid_argument);
    Pixmap pixmap(4, 2);
    EXPECT_THROW(pixmap.At(4, 0), engine::RangeError);
    EXPECT_THROW(pixmap.At(0, -1), engine::RangeError);
}

TEST(Pixmap, FinishedBytesAreStraightAlphaRoundedToNearest) {
    Pixmap pixmap(4, 1);
    pixmap.At(0, 0) = Premul::From({0.2f, 0.4f, 0.6f, 1});
    pixmap.At(1, 0) = Premul::From({0.2f, 0.4f, 0.6f, 0.25f});
    pixmap.At(2, 0) = Premul::From({1, 1, 1, 0.001f});  // too faint to show
    pixmap.At(3, 0) = {2, -1, 0.5f, 1.5f};              // out of range: clamped, not wrapped
    EXPECT_EQ(pixmap.ToRgba8(), (std::vector<std::uint8_t>{51, 102, 153, 255, 51, 102, 153, 64, 0, 0, 0, 0, 255, 0, 128, 255}));
}

TEST(Pixmap, DownscaledAveragesTheAreaItCovers) {
    Pixmap pixmap(4, 4);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 4; ++y) pixmap.At(x, y) = {1, 1, 1, 1};
    const Pixmap half = pixmap.Downscaled(2, 2);
    EXPECT_FLOAT_EQ(half.At(0, 1).a, 1.0f);
    EXPECT_FLOAT_EQ(half.At(1, 1).a, 0.0f);
    const Pixmap three = pixmap.Downscaled(3, 3);
    EXPECT_NEAR(three.At(1, 0).a, 0.5f, 1e-5);
}

TEST(Pixmap, TurnsAQuarterClockwise) {
    Pixmap pixmap(3, 2);
    pixmap.At(0, 0) = {1, 0, 0, 1};
    const Pixmap turned = pixmap.RotatedClockwise();
    ASSERT_EQ(turned.Width(), 2);
    ASSERT_EQ(turned.Height(), 3);
    EXPECT_FLOAT_EQ(turned.At(1, 0).a, 1.0f);  // top left goes to top right
    EXPECT_FLOAT_EQ(turned.At(0, 0).a, 0.0f);
}

}  // namespace
