#pragma once
// Text for one SDL renderer through SDL2_ttf and DejaVu Sans: one font, set to each block's pixel size
// as it is rendered (a font per size would hold the face and its shaping tables again), and a texture
// per distinct text block, dropped when it has not been drawn for a while.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine::sdl {

class RenderText {
public:
    static constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit RenderText(SDL_Renderer* renderer);
    ~RenderText();
    RenderText(const RenderText&) = delete;
    RenderText& operator=(const RenderText&) = delete;

    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long lastUsed = 0;
    };

    // White text (tint it with the texture colour); wrapWidth 0 breaks only at newlines; align 0, 1, 2
    // is left, centre, right. nullptr for empty text or when no font could be opened.
    const Block* Get(const std::string& text, int pixelSize, int wrapWidth, int align);
    // Call once per drawn frame.
    void EndFrame();
    std::size_t Count() const { return _blocks.size(); }
    // Blocks made so far: a new one may reuse a freed block's texture address.
    std::uint64_t Made() const { return _made; }

private:
    // The font at that size; nullptr (reported once) when it cannot be opened or sized.
    TTF_Font* Font(int pixelSize);

    using Key = std::tuple<std::string, int, int, int>;
    SDL_Renderer* _renderer;
    bool _ttfReady = false;
    bool _reported = false;
    bool _sizeReported = false;
    TTF_Font* _font = nullptr;  // opened once; a failed open is not tried again
    int _fontSize = 0;
    std::map<Key, Block> _blocks;
    long _frame = 0;
    std::uint64_t _made = 0;
};

}  // namespace engine::sdl
