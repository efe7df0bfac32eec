#pragma once
// The pictures and sounds the scene builders use, by name. Without content every lookup gives nothing
// and the scene still plays (the tests run so).
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/world/Sprite.h"

namespace game {

struct Content {
    std::function<engine::SpritePtr(const std::string& name)> sprite;
    std::function<engine::AudioClipPtr(const std::string& name)> clip;

    engine::SpritePtr Sprite(const std::string& name) const { return sprite ? sprite(name) : nullptr; }
    engine::AudioClipPtr Clip(const std::string& name) const { return clip ? clip(name) : nullptr; }
};

}  // namespace game
