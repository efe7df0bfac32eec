#include "game/scene/GameContent.h"

#include <map>
#include <memory>

namespace game {
namespace {

// Pixels per world unit: cell pictures fill a cell, eggs sit a little inside it, backgrounds cover the
// widest view.
float PixelsPerUnit(const std::string& name) {
    if (name.rfind("Background", 0) == 0) return 25;
    if (name == "BoardFrame") return 96;
    if (name == "Dot") return 80;
    if (name.rfind("Egg", 0) == 0 || name == "GoldEgg" || name.rfind("Cracked", 0) == 0) return 128 / 0.92f;
    return 128;
}

}  // namespace

Content MakeContent(const art::ArtSet& art, sound::GameClips clips) {
    auto sprites = std::make_shared<std::map<std::string, engine::SpritePtr>>();
    for (const auto& [name, image] : art.images) {
        const auto border = engine::SpriteBorder::All(static_cast<float>(art::SliceBorder(name)));
        (*sprites)[name] = engine::Sprite::Create(image, PixelsPerUnit(name), {0.5f, 0.5f}, border);
    }
    auto byName = std::make_shared<const sound::GameClips>(std::move(clips));
    Content content;
    content.sprite = [sprites](const std::string& name) -> engine::SpritePtr {
        auto it = sprites->find(name);
        return it == sprites->end() ? nullptr : it->second;
    };
    content.clip = [byName](const std::string& name) -> engine::AudioClipPtr {
        auto it = byName->find(name);
        return it == byName->end() ? nullptr : it->second;
    };
    return content;
}

}  // namespace game
