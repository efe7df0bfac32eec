#pragma once
// PNG files to and from engine images (8-bit RGBA), through libpng.
#include <string>

#include "engine/world/Image.h"

namespace engine::sdl {

// False, with the reason in error when given, if the file cannot be written.
bool WritePng(const Image& image, const std::string& path, std::string* error = nullptr);
// nullptr, with the reason in error when given, if the file cannot be read as a PNG.
ImagePtr ReadPng(const std::string& path, std::string* error = nullptr);

}  // namespace engine::sdl
