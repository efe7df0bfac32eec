#include "game/art/Palette.h"

#include <array>

#include "engine/core/Errors.h"
#include "game/art/Paint.h"

namespace art {

engine::Color EggColor(int level) {
    static const std::array<engine::Color, 6> colors = {
        Hex(0x7FD6A0),  // mint
        Hex(0x79B8F2),  // sky
        Hex(0xB08FEA),  // lavender
        Hex(0xFFA862),  // peach
        Hex(0xF47C96),  // rose
        Hex(0xFFC83A),  // gold
    };
    return engine::At(colors, level, "egg level");
}

}  // namespace art
