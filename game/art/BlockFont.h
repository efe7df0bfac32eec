#pragma once
// A built-in 5 × 7 block font (digits, capitals and a few symbols) for the marks drawn into the game's
// pictures. A line of text becomes one shape: each lit cell is a block, runs of cells merge into bars and
// diagonal neighbours are bridged, so big glyphs read as smooth, rounded strokes rather than squares.
#include <array>
#include <string_view>
#include <vector>

#include "game/art/Shapes.h"

namespace art {

class BlockFont {
public:
    static constexpr int Columns = 5;
    static constexpr int Rows = 7;
    using Glyph = std::array<std::string_view, Rows>;  // '#' lit, '.' dark

    static bool Has(char c);
    // Throws std::invalid_argument naming the character when the font lacks it.
    static const Glyph& For(char c);
};

class TextShape {
public:
    // `height` is the cap height; the line is centred on `centre`. Lower-case letters draw as capitals.
    TextShape(std::string_view text, Vector2 centre, float height);

    float Width() const { return _width; }
    float Distance(Vector2 p) const;
    Bounds Box() const { return _box; }

private:
    void AddGlyph(const BlockFont::Glyph& glyph, Vector2 topLeft, float block);

    std::vector<RoundRect> _bars;
    std::vector<Capsule> _bridges;
    float _width = 0;
    Bounds _box{0, 0, 0, 0};
};

}  // namespace art
