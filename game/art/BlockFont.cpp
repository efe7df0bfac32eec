/*
 * Holds the glyph table and turns a line of text into one shape, described by a distance function
 * and a bounding box. The TextShape constructor derives the block size from the height, fetches
 * each glyph through BlockFont::For and lets AddGlyph turn its lit cells into rounded bars and
 * slanted bridges. Distance then takes the nearest of those pieces, which merges them without
 * seams. A shape is complete once constructed and does not change afterwards.
 */
#include "game/art/BlockFont.h"

#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

namespace art {
namespace {

using G = BlockFont::Glyph;

// Every row must be exactly five characters long, because Lit reads columns 0 to 4 without
// checking the length of the string. The rows view string literals, so references to glyphs stay
// valid for the whole run.
const std::pair<char, G> kGlyphs[] = {
    {'0', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'x', {".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "....."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {':', {".....", "..#..", ".....", ".....", ".....", "..#..", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {'%', {"##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##"}},
    {'*', {".....", "#.#.#", ".###.", "#####", ".###.", "#.#.#", "....."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

// Five columns and one dark one.
constexpr float kAdvance = 6.0f;    // blocks per glyph, the gap included
constexpr float kRoundness = 0.3f;  // corner radius, in blocks

// Returns a pointer into the table, or null when there is no such glyph; Has and For both rest on
// it. The cast to unsigned char is needed because toupper is undefined for negative values, which
// a plain char can hold. Without the exception for 'x' its own entry could not be reached, as it
// would turn into 'X'.
const G* Find(char c) {
    // 'x' is the times sign; other lower-case letters draw as capitals.
    if (c != 'x') c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& [key, glyph] : kGlyphs)
        if (key == c) return &glyph;
    return nullptr;
}

// Cells outside the grid count as dark, so AddGlyph can ask about neighbours without bounds checks
// of its own. The range tests must come before the lookup, which they guard by short-circuiting.
bool Lit(const G& g, int col, int row) {
    return col >= 0 && col < BlockFont::Columns && row >= 0 && row < BlockFont::Rows && g[row][col] == '#';
}

}  // namespace

bool BlockFont::Has(char c) { return Find(c) != nullptr; }

const BlockFont::Glyph& BlockFont::For(char c) {
    if (const G* g = Find(c)) return *g;
    throw std::invalid_argument(std::string("the block font has no glyph for '") + c + "'");
}

TextShape::TextShape(std::string_view text, Vector2 centre, float height) {
    // The seven rows fill the height exactly, so height 16 gives blocks of about 2.29 units.
    const float block = height / BlockFont::Rows;
    const float count = static_cast<float>(text.size());
    // The last glyph has no gap after it, hence one block less. "TNT" at height 16 is 3 * 6 - 1 =
    // 17 blocks, about 38.9 units wide. Empty text is handled apart, as the formula would give a
    // negative width.
    _width = text.empty() ? 0 : (count * kAdvance - 1) * block;
    const Vector2 topLeft{centre.x - _width * 0.5f, centre.y - height * 0.5f};
    for (std::size_t i = 0; i < text.size(); ++i)
        AddGlyph(BlockFont::For(text[i]), {topLeft.x + static_cast<float>(i) * kAdvance * block, topLeft.y}, block);
    // Bars end on cell edges and bridges stay within their cells, so this box holds every piece.
    // Dark side columns count too, which is why a narrow glyph such as '1' takes full width.
    _box = {topLeft.x, topLeft.y, topLeft.x + _width, topLeft.y + height};
}

void TextShape::AddGlyph(const BlockFont::Glyph& g, Vector2 topLeft, float block) {
    const float r = kRoundness * block;
    auto cell = [&](int col, int row) { return Vector2{topLeft.x + col * block, topLeft.y + row * block}; };
    // Horizontal and vertical runs become single bars, so joints inside a stroke stay straight.
    for (int row = 0; row < BlockFont::Rows; ++row)
        for (int col = 0; col < BlockFont::Columns; ++col) {
            // A run starts at a lit cell whose left neighbour is dark, so each run is added once,
            // from its first cell.
            if (!Lit(g, col, row) || Lit(g, col - 1, row)) continue;
            int end = col;
            while (Lit(g, end + 1, row)) ++end;
            // The end is the last lit column, hence the + 1 to reach its far edge. The top row of
            // 'T' becomes one bar from column edge 0 to 5. A lone cell also gets its bar here,
            // which is how '.' is drawn.
            _bars.push_back({cell(col, row), cell(end + 1, row + 1), r});
        }
    for (int col = 0; col < BlockFont::Columns; ++col)
        for (int row = 0; row < BlockFont::Rows; ++row) {
            if (!Lit(g, col, row) || Lit(g, col, row - 1)) continue;
            int end = row;
            while (Lit(g, col, end + 1)) ++end;
            // Runs one cell tall are skipped because the horizontal pass has already covered them.
            if (end > row) _bars.push_back({cell(col, row), cell(col + 1, end + 1), r});
        }
    // Diagonal steps with no orthogonal joint get a bridge, so slopes read as lines.
    for (int row = 0; row + 1 < BlockFont::Rows; ++row)
        for (int col = 0; col < BlockFont::Columns; ++col)
            for (int dx : {-1, 1}) {
                // Looks only at the two cells diagonally below; the ones above were handled from
                // the previous row, so no pair is bridged twice.
                if (!Lit(g, col, row) || !Lit(g, col + dx, row + 1)) continue;
                // If either cell beside the diagonal is lit, the bars already join there. In '7',
                // column 4 of row 1 and column 3 of row 2 have no such neighbour, so they get a
                // bridge.
                if (Lit(g, col + dx, row) || Lit(g, col, row + 1)) continue;
                const Vector2 half{block * 0.5f, block * 0.5f};
                // Runs from centre to centre, with a radius just under half a block so that it is
                // slightly thinner than the bars.
                _bridges.push_back({cell(col, row) + half, cell(col + dx, row + 1) + half, block * 0.42f});
            }
}

float TextShape::Distance(Vector2 p) const {
    // Text without lit cells, whether empty or all spaces, has no pieces and keeps this huge
    // distance, so each point counts as far outside and nothing is painted.
    float d = 1e9f;
    for (const RoundRect& bar : _bars) d = std::min(d, bar.Distance(p));
    for (const Capsule& bridge : _bridges) d = std::min(d, bridge.Distance(p));
    return d;
}

}  // namespace art
