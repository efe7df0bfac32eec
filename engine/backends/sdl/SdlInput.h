#pragma once
// SDL events as engine input: the mouse and the first finger both drive the one pointer, keys map to
// engine::Key. SDL counts window points from the top left; the engine counts pixels from the bottom left.
#include <SDL.h>

#include "engine/core/Input.h"

namespace engine::sdl {

// Window points and drawable pixels differ on high-density screens.
struct WindowGeometry {
    int windowWidth = 1, windowHeight = 1;
    int pixelWidth = 1, pixelHeight = 1;
};

// The screen position of the centre of the pixel under a window point.
Vector2 WindowToScreen(float x, float y, const WindowGeometry& geometry);
// Touch positions come normalised to [0, 1] from the top left of the window.
Vector2 TouchToScreen(float x, float y, const WindowGeometry& geometry);
Key KeyFromSdl(SDL_Keycode key);

class SdlInput {
public:
    // Queues what the event means for the pointer or the keys; false when it means neither.
    bool Handle(const SDL_Event& event, const WindowGeometry& geometry, Input& input);
    // Lets go of a held pointer, so a press is never left hanging when the window loses focus.
    void ReleaseHeld(Input& input);

private:
    void Press(bool down, Vector2 at, Input& input);

    bool _mouseDown = false;
    bool _fingerDown = false;
    SDL_FingerID _finger = 0;
    Vector2 _last;
};

}  // namespace engine::sdl
