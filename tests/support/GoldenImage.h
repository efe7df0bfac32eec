#pragma once
// Compares a rendering with a golden PNG beside the test. On a mismatch the rendering is written next
// to the golden image as NAME.actual.png and the failure says how to accept it as the new golden image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/backends/sdl/Png.h"
#include "engine/world/Image.h"

namespace testing_support {

// Pixels with a channel further than tolerance from the expected image, and where they lie.
struct ImageDifference {
    int pixels = 0, largest = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

inline std::ostream& operator<<(std::ostream& os, const ImageDifference& d) {
    return os << d.pixels << " pixels differ (by up to " << d.largest << ") within x " << d.left << ".." << d.right
              << ", y " << d.top << ".." << d.bottom;
}

inline ImageDifference CompareImages(const engine::Image& expected, const engine::Image& actual, int tolerance) {
    ImageDifference d;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) {
            const engine::Rgba8 p = expected.GetPixel(x, y), q = actual.GetPixel(x, y);
            const int delta = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            d.largest = std::max(d.largest, delta);
            if (delta <= tolerance) continue;
            ++d.pixels;
            d.left = std::min(d.left, x), d.right = std::max(d.right, x);
            d.top = std::min(d.top, y), d.bottom = std::max(d.bottom, y);
        }
    return d;
}

// program: the test program's name, for the line that tells how to regenerate the image. With
// EGG_UPDATE_GOLDEN set the rendering becomes the golden image first. Text edges may shift by a shade
// between font engine versions, so one pixel in pixelsPerDifference may differ.
inline void ExpectMatchesGolden(const engine::Image& actual, const std::filesystem::path& expectedPath,
                                const std::string& program, int pixelsPerDifference = 400) {
    namespace fs = std::filesystem;
    const fs::path actualPath = fs::path(expectedPath).replace_extension(".actual.png");
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string regenerate = "EGG_UPDATE_GOLDEN=1 build/bin/" + program + " --gtest_filter=" +
                                   test->test_suite_name() + "." + test->name();
    if (std::getenv("EGG_UPDATE_GOLDEN")) {
        ASSERT_TRUE(engine::sdl::WritePng(actual, expectedPath.string()));
    }
    std::string error;
    engine::ImagePtr expected = engine::sdl::ReadPng(expectedPath.string(), &error);
    ASSERT_TRUE(expected) << error << "; to write it, run " << regenerate;
    ASSERT_EQ(expected->Width(), actual.Width());
    ASSERT_EQ(expected->Height(), actual.Height());
    const int allowed = actual.Width() * actual.Height() / pixelsPerDifference;
    const ImageDifference difference = CompareImages(*expected, actual, 12);
    if (difference.pixels > allowed)
        engine::sdl::WritePng(actual, actualPath.string());
    else
        fs::remove(actualPath);  // a leftover from an earlier failure would mislead
    EXPECT_LE(difference.pixels, allowed)
        << difference << " from " << expectedPath.string() << ". The rendering is in " << actualPath.string()
        << ": look at both, and if the new one is right (a layout change made on purpose), regenerate the "
           "golden image with: "
        << regenerate;
}

}  // namespace testing_support
