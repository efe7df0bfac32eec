#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/backends/sdl/RenderTextureCache.h"

using namespace engine;
using Mode = sdl::RenderTextureCache::Mode;

namespace {

constexpr int kSide = 16;

// A software target that either cache mode can draw into: Device mode stands for a GPU here, whose
// textures need no CPU pixels once filled.
class TexturePixels : public testing::Test {
public:
    TexturePixels() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        image = Image::Made(kSide, kSide, [this](std::uint8_t* rgba) {
            ++makings;
            for (int i = 0; i < kSide * kSide; ++i)
                rgba[i * 4] = static_cast<std::uint8_t>(i), rgba[i * 4 + 1] = 90, rgba[i * 4 + 3] = 255;
        });
    }
    ~TexturePixels() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // Draws the image's texture over the whole target and reads the red of pixel i back.
    int DrawnRed(sdl::RenderTextureCache& cache, int i) {
        SDL_Texture* texture = cache.Get(image);
        EXPECT_NE(texture, nullptr);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        return static_cast<int>((static_cast<const Uint32*>(surface->pixels)[i] >> 16) & 0xFF);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    int makings = 0;
    ImagePtr image;
};

TEST_F(TexturePixels, DeviceTexturesReleaseTheImagesPixelsAndRemakeThemForANewUpload) {
    sdl::RenderTextureCache cache(renderer, Mode::Device);
    EXPECT_EQ(DrawnRed(cache, 37), 37);
    EXPECT_FALSE(image->HoldsPixels()) << "the texture holds them now";
    EXPECT_EQ(DrawnRed(cache, 37), 37);
    EXPECT_EQ(makings, 1) << "a texture kept from frame to frame needs no pixels";
    cache.Prune();
    cache.Prune();  // a frame that did not draw it frees the texture
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(DrawnRed(cache, 200), 200) << "the pixels are made again for the new texture";
    EXPECT_EQ(makings, 2);
    EXPECT_FALSE(image->HoldsPixels());
    EXPECT_EQ(cache.GetSized(image, nullptr, kSide / 2, kSide / 2), nullptr) << "no sized copies on a device";
}

TEST_F(TexturePixels, SoftwareTexturesKeepThePixelsForTheirSizedCopies) {
    sdl::RenderTextureCache cache(renderer, Mode::Software);
    EXPECT_EQ(DrawnRed(cache, 37), 37);
    EXPECT_TRUE(image->HoldsPixels());
    cache.Prune();
    cache.Prune();
    EXPECT_EQ(DrawnRed(cache, 37), 37);
    EXPECT_EQ(makings, 1);
}

TEST_F(TexturePixels, OpacityIsWorkedOutOncePerVersionAndItsPixelsServeTheUpload) {
    sdl::RenderTextureCache cache(renderer, Mode::Device);
    EXPECT_TRUE(cache.IsOpaque(image));
    cache.Prune();
    EXPECT_EQ(DrawnRed(cache, 37), 37);
    EXPECT_EQ(makings, 1) << "the upload uses the pixels made to look at";
    EXPECT_FALSE(image->HoldsPixels());
    EXPECT_TRUE(cache.IsOpaque(image));
    EXPECT_EQ(makings, 1) << "known per version";

    auto plain = Image::Create(4, 4, {1, 2, 3, 255});
    EXPECT_TRUE(cache.IsOpaque(plain));
    plain->SetPixel(3, 3, {1, 2, 3, 254});
    EXPECT_FALSE(cache.IsOpaque(plain)) << "a new version is looked at again";
    EXPECT_TRUE(plain->HoldsPixels());
}

}  // namespace
