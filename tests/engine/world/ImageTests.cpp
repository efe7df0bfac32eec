#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/world/Image.h"

using namespace engine;

namespace {

// A 3 x 2 image whose maker writes a fixed gradient and counts its runs.
struct MadeFixture {
    int runs = 0;
    ImagePtr image = Image::Made(3, 2, [this](std::uint8_t* rgba) {
        ++runs;
        for (int i = 0; i < 6; ++i) rgba[i * 4] = static_cast<std::uint8_t>(i * 40), rgba[i * 4 + 3] = 255;
    });

    std::vector<std::uint8_t> Bytes() const { return {image->Data(), image->Data() + 3 * 2 * 4}; }
};

TEST(MadeImage, MakesItsPixelsOnlyWhenReadAndAgainAfterARelease) {
    MadeFixture f;
    EXPECT_FALSE(f.image->HoldsPixels());
    EXPECT_EQ(f.runs, 0) << "nothing is drawn before a read";
    const std::uint64_t version = f.image->Version();
    const auto first = f.Bytes();
    EXPECT_EQ(f.image->GetPixel(2, 1), (Rgba8{200, 0, 0, 255}));
    EXPECT_EQ(f.runs, 1) << "reads share one making";
    f.image->ReleasePixels();
    EXPECT_FALSE(f.image->HoldsPixels());
    EXPECT_EQ(f.Bytes(), first);
    EXPECT_EQ(f.runs, 2);
    EXPECT_EQ(f.image->Version(), version) << "making the same pixels again is not a change";
}

TEST(MadeImage, WritingKeepsThePixelsForGood) {
    using Write = void (*)(Image&);
    const Write writes[] = {
        [](Image& i) { i.SetPixel(1, 1, {9, 9, 9, 9}); },
        [](Image& i) { i.Fill({9, 9, 9, 9}); },
        [](Image& i) { i.MutableData()[1 * 4 + 1 * 12] = 9, i.MarkChanged(); },
    };
    for (const Write write : writes) {
        MadeFixture f;
        write(*f.image);
        EXPECT_FALSE(f.image->CanRemake());
        f.image->ReleasePixels();
        EXPECT_TRUE(f.image->HoldsPixels()) << "a written image cannot make its pixels again";
        EXPECT_EQ(f.image->GetPixel(1, 1).r, 9);
        EXPECT_EQ(f.runs, 1);
    }
}

TEST(MadeImage, ABadWriteOrAFailedMakingLeavesItReleasable) {
    MadeFixture f;
    EXPECT_THROW(f.image->SetPixel(3, 0, {}), RangeError);
    EXPECT_TRUE(f.image->CanRemake());
    EXPECT_FALSE(f.image->HoldsPixels());

    bool fail = true;
    auto flaky = Image::Made(2, 2, [&](std::uint8_t* rgba) {
        rgba[0] = 7;
        if (fail) throw std::runtime_error("no paint");
    });
    EXPECT_THROW(flaky->GetPixel(0, 0), std::runtime_error);
    EXPECT_FALSE(flaky->HoldsPixels()) << "half-made pixels are not kept";
    fail = false;
    EXPECT_EQ(flaky->GetPixel(0, 0).r, 7);
}

TEST(MadeImage, PlainImagesKeepTheirPixelsAndAMakerIsRequired) {
    auto plain = Image::Create(2, 2, {1, 2, 3, 4});
    plain->ReleasePixels();
    EXPECT_TRUE(plain->HoldsPixels());
    EXPECT_EQ(plain->GetPixel(1, 1), (Rgba8{1, 2, 3, 4}));
    EXPECT_THROW(Image::Made(2, 2, nullptr), std::invalid_argument);
    EXPECT_THROW(Image::Made(0, 2, [](std::uint8_t*) {}), std::invalid_argument);
}

}  // namespace
