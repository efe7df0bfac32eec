#include "game/scene/GameContent.h"

#include <functional>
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

// A lookup by name over a map it keeps: a name not in it gives nothing.
template <class Ptr>
std::function<Ptr(const std::string&)> LookupIn(std::map<std::string, Ptr> byName) {
    auto held = std::make_shared<const std::map<std::string, Ptr>>(std::move(byName));
    return [held](const std::string& name) -> Ptr {
        auto it = held->find(name);
        return it == held->end() ? nullptr : it->second;
    };
}

}  // namespace

Content MakeContent(const art::ArtSet& art, sound::GameClips clips) {
    std::map<std::string, engine::SpritePtr> sprites;
    for (const auto& [name, image] : art.images) {
        const auto border = engine::SpriteBorder::All(static_cast<float>(art::SliceBorder(name)));
        sprites[name] = engine::Sprite::Create(image, PixelsPerUnit(name), {0.5f, 0.5f}, border);
    }
    return Content{LookupIn(std::move(sprites)), LookupIn(std::move(clips))};
}

}  // namespace game
