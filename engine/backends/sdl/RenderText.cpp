#include "engine/backends/sdl/RenderText.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {
constexpr int kMinPixels = 4, kMaxPixels = 400;
constexpr long kKeepFrames = 120;  // a changing counter would otherwise pile up textures
}  // namespace

RenderText::RenderText(SDL_Renderer* renderer) : _renderer(renderer) {
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) Log::Error(std::string("Text is off: SDL_ttf did not start: ") + TTF_GetError());
}

RenderText::~RenderText() {
    for (auto& [key, block] : _blocks) SDL_DestroyTexture(block.texture);
    if (_font) TTF_CloseFont(_font);
    if (_ttfReady) TTF_Quit();
}

TTF_Font* RenderText::Font(int pixelSize) {
    if (!_font) {
        if (_reported) return nullptr;  // the file is not tried again
        _font = TTF_OpenFont(FontPath, pixelSize);
        if (!_font) {
            Log::Error(std::string("Text is off: cannot open ") + FontPath + " (install fonts-dejavu-core): " +
                       TTF_GetError());
            _reported = true;
            return nullptr;
        }
        _fontSize = pixelSize;
    }
    if (pixelSize != _fontSize) {
        if (TTF_SetFontSize(_font, pixelSize) != 0) {
            if (!_sizeReported)
                Log::Error("Cannot set the text size to " + std::to_string(pixelSize) + " pixels: " + TTF_GetError());
            _sizeReported = true;
            return nullptr;
        }
        _fontSize = pixelSize;
    }
    return _font;
}

const RenderText::Block* RenderText::Get(const std::string& text, int pixelSize, int wrapWidth, int align) {
    if (!_ttfReady || text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    wrapWidth = std::max(wrapWidth, 0);
    Key key{text, pixelSize, wrapWidth, align};
    auto it = _blocks.find(key);
    if (it != _blocks.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                             : (align == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    Block block{texture, surface->w, surface->h, _frame};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++_made;
    return &_blocks.emplace(std::move(key), block).first->second;
}

void RenderText::EndFrame() {
    ++_frame;
    for (auto it = _blocks.begin(); it != _blocks.end();) {
        if (_frame - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = _blocks.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
