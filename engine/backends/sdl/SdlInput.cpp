#include "engine/backends/sdl/SdlInput.h"

namespace engine::sdl {
namespace {
float Scale(int pixels, int points) { return points > 0 ? static_cast<float>(pixels) / points : 1.f; }
}  // namespace

Vector2 WindowToScreen(float x, float y, const WindowGeometry& g) {
    const float sx = Scale(g.pixelWidth, g.windowWidth);
    const float sy = Scale(g.pixelHeight, g.windowHeight);
    return {(x + 0.5f) * sx, static_cast<float>(g.pixelHeight) - (y + 0.5f) * sy};
}

Vector2 TouchToScreen(float x, float y, const WindowGeometry& g) {
    return {x * static_cast<float>(g.pixelWidth), (1.f - y) * static_cast<float>(g.pixelHeight)};
}

Key KeyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_r: return Key::R;
        case SDLK_f: return Key::F;
        case SDLK_s: return Key::S;
        case SDLK_m: return Key::M;
        case SDLK_h: return Key::H;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::Other;
    }
}

void SdlInput::Press(bool down, Vector2 at, Input& input) {
    _last = at;
    input.QueuePointer(down, at);
}

bool SdlInput::Handle(const SDL_Event& e, const WindowGeometry& g, Input& input) {
    switch (e.type) {
        // Touches arrive twice, as fingers and as mouse events marked SDL_TOUCH_MOUSEID; the fingers count.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _fingerDown) return false;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == _mouseDown) return false;
            _mouseDown = down;
            Press(down, WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), g), input);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || _fingerDown) return false;
            _last = WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), g);
            input.QueuePointerMove(_last);
            return true;
        case SDL_FINGERDOWN:
            if (_fingerDown || _mouseDown) return false;
            _fingerDown = true;
            _finger = e.tfinger.fingerId;
            Press(true, TouchToScreen(e.tfinger.x, e.tfinger.y, g), input);
            return true;
        case SDL_FINGERMOTION:
            if (!_fingerDown || e.tfinger.fingerId != _finger) return false;
            _last = TouchToScreen(e.tfinger.x, e.tfinger.y, g);
            input.QueuePointerMove(_last);
            return true;
        case SDL_FINGERUP:
            if (!_fingerDown || e.tfinger.fingerId != _finger) return false;
            _fingerDown = false;
            Press(false, TouchToScreen(e.tfinger.x, e.tfinger.y, g), input);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return true;
            input.QueueKey(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return true;
        default: return false;
    }
}

void SdlInput::ReleaseHeld(Input& input) {
    if (!_mouseDown && !_fingerDown) return;
    _mouseDown = _fingerDown = false;
    input.QueuePointer(false, _last);
}

}  // namespace engine::sdl
