#include <gtest/gtest.h>

#include <cstring>

#include "game/art/ArtSet.h"

namespace {

const art::ArtSet& Art() {
    static const art::ArtSet set = art::BuildGameArt();
    return set;
}

TEST(GameArt, EveryDocumentedNameIsBuiltAtASensibleSize) {
    for (const std::string& name : art::ArtNames()) {
        SCOPED_TRACE(name);
        const engine::ImagePtr picture = Art().Get(name);
        ASSERT_NE(picture, nullptr);
        EXPECT_GE(picture->Width(), 4);
        EXPECT_LE(picture->Width(), 512);
        EXPECT_GE(picture->Height(), 4);
        EXPECT_LE(picture->Height(), 512);
    }
    EXPECT_EQ(Art().images.size(), art::ArtNames().size());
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
