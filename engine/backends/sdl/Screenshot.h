#pragma once
// Renders the runtime's current state offscreen with SDL's software renderer (no window, no display)
// through the same SceneRenderer the window uses.
#include <string>

#include "engine/world/Image.h"

namespace engine {
class Runtime;
}

namespace engine::sdl {

// nullptr, with the reason in error when given, if SDL cannot make the offscreen target.
ImagePtr RenderToImage(Runtime& runtime, int width, int height, std::string* error = nullptr);
bool RenderToPng(Runtime& runtime, int width, int height, const std::string& path, std::string* error = nullptr);

}  // namespace engine::sdl
