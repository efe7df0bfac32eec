#include <gtest/gtest.h>

#include "game/art/BlockFont.h"

using namespace art;

namespace {

// Each lit cell of a glyph must be inside its shape and each dark cell outside, whatever bars and
// bridges the shape is built from.
TEST(BlockFont, ShapesMatchTheirGlyphCells) {
    for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+-x/!?:.%*")) {
        SCOPED_TRACE(std::string(1, c));
        ASSERT_TRUE(BlockFont::Has(c));
        const float block = 10;
        const TextShape shape(std::string(1, c), {25, 35}, block * BlockFont::Rows);
        const BlockFont::Glyph& glyph = BlockFont::For(c);
        for (int row = 0; row < BlockFont::Rows; ++row)
            for (int col = 0; col < BlockFont::Columns; ++col) {
                const float d = shape.Distance({(static_cast<float>(col) + 0.5f) * block, (static_cast<float>(row) + 0.5f) * block});
                if (glyph[row][col] == '#') EXPECT_LT(d, 0) << "cell " << col << "," << row;
                else EXPECT_GT(d, 0) << "cell " << col << "," << row;
            }
    }
}

TEST(BlockFont, LinesAreCentredAndUnknownCharactersNamed) {
    const TextShape two("12", {100, 50}, 70);
    EXPECT_FLOAT_EQ(two.Width(), 110);  // two glyphs of 5 blocks and a 1-block gap
    EXPECT_NEAR(two.Box().x0 + two.Box().x1, 200, 1e-3);
    EXPECT_TRUE(BlockFont::Has('a'));  // drawn as a capital
    try {
        BlockFont::For('#');
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'#'"), std::string::npos);
    }
}

}  // namespace
