#include "framework/ui/Tag.h"

#include "engine/core/SceneObject.h"

namespace Kelo {

std::shared_ptr<Tag> Tag::Create(std::string assetName) { return std::make_shared<Tag>(std::move(assetName)); }

void Tag::Validate() {
    if (_tag != _name) _tag = _name;
}

bool TagUtils::ContainsTag(const engine::SceneObject& object, const Tag& tag) {
    const auto* component = object.GetComponent<TagComponent>();
    if (!component) return false;
    for (const TagPtr& listed : component->Tags())
        if (listed && listed->Value() == tag.Value()) return true;
    return false;
}

bool TagUtils::ContainsTag(const engine::SceneObject& object, const std::vector<TagPtr>& anyOf) {
    const auto* component = object.GetComponent<TagComponent>();
    if (!component) return false;
    for (const TagPtr& listed : component->Tags()) {
        if (!listed) continue;
        for (const TagPtr& asked : anyOf)
            if (asked && listed->Value() == asked->Value()) return true;
    }
    return false;
}

}  // namespace Kelo
