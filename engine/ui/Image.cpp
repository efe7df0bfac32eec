#include "engine/ui/Image.h"

#include <algorithm>

namespace engine::ui {

bool Image::DrawsSliced() const { return _type == ImageType::Sliced && _sprite && !_sprite->Border().IsZero(); }

std::vector<ImageSlice> Image::Slices(ui::Rect rect) const {
    if (!_sprite) return {};
    return SliceSprite(*_sprite, {rect.x, rect.y, rect.width, rect.height}, std::max(_sliceScale, 0.0f));
}

}  // namespace engine::ui
