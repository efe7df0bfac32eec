#pragma once
// Stand-ins for the game's pictures and sounds: a distinct 1×1 sprite or a short silent clip per name,
// made when the scene first asks and kept, so a test can tell which one the game used.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/world/Sprite.h"
#include "game/scene/Content.h"

namespace testing_support {

class StandInContent {
public:
    struct Kinds {
        bool pictures = false;
        bool sounds = false;
    };

    explicit StandInContent(Kinds kinds) : _kinds(kinds) {}

    game::Content Content() const {
        game::Content content;
        if (_kinds.pictures)
            content.sprite = [given = _given](const std::string& name) {
                engine::SpritePtr& sprite = given->sprites[name];
                if (!sprite) sprite = engine::Sprite::Create(engine::Image::Create(1, 1));
                return sprite;
            };
        if (_kinds.sounds)
            content.clip = [given = _given](const std::string& name) {
                engine::AudioClipPtr& clip = given->clips[name];
                if (!clip) clip = engine::AudioClip::FromFloat(name, 1, 44100, std::vector<float>(4410, 0.0f));
                return clip;
            };
        return content;
    }

    // What the scene was given under that name; none when it never asked.
    engine::SpritePtr Sprite(const std::string& name) const { return Find(_given->sprites, name); }
    engine::AudioClipPtr Clip(const std::string& name) const { return Find(_given->clips, name); }

private:
    struct Given {
        std::map<std::string, engine::SpritePtr> sprites;
        std::map<std::string, engine::AudioClipPtr> clips;
    };
    template <class Map>
    static typename Map::mapped_type Find(const Map& map, const std::string& name) {
        const auto it = map.find(name);
        return it == map.end() ? nullptr : it->second;
    }

    Kinds _kinds;
    std::shared_ptr<Given> _given = std::make_shared<Given>();
};

}  // namespace testing_support
