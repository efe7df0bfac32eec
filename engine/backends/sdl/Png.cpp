#include "engine/backends/sdl/Png.h"

#include <png.h>

#include <cstring>

namespace engine::sdl {
namespace {
void SetError(std::string* error, const std::string& what) {
    if (error) *error = what;
}
}  // namespace

bool WritePng(const Image& image, const std::string& path, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width());
    png.height = static_cast<png_uint_32>(image.Height());
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.Data(), image.Pitch(), nullptr)) {
        SetError(error, "Cannot write " + path + ": " + png.message);
        png_image_free(&png);
        return false;
    }
    return true;
}

ImagePtr ReadPng(const std::string& path, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        SetError(error, "Cannot read " + path + ": " + png.message);
        png_image_free(&png);
        return nullptr;
    }
    if (png.width < 1 || png.height < 1 || png.width > Image::MaxSide || png.height > Image::MaxSide) {
        SetError(error, "Cannot read " + path + ": its size is outside 1.." + std::to_string(Image::MaxSide) + ".");
        png_image_free(&png);
        return nullptr;
    }
    png.format = PNG_FORMAT_RGBA;
    auto image = Image::Create(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image->MutableData(), image->Pitch(), nullptr)) {
        SetError(error, "Cannot read " + path + ": " + png.message);
        png_image_free(&png);
        return nullptr;
    }
    image->MarkChanged();
    return image;
}

}  // namespace engine::sdl
