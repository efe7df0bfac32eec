#pragma once
// Tags: small shared assets that name a thing in the scene, so UI elements are opened by name instead of
// by reference. An asset is shared by pointer: the registry matches by identity or by string.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace Kelo {

class Tag {
public:
    // A new asset whose string is its name.
    static std::shared_ptr<Tag> Create(std::string assetName);

    explicit Tag(std::string assetName) : _name(assetName), _tag(std::move(assetName)) {}

    const std::string& Name() const { return _name; }
    void Rename(std::string assetName) { _name = std::move(assetName); }

    const std::string& Value() const { return _tag; }
    void SetValue(std::string value) { _tag = std::move(value); }
    operator const std::string&() const { return _tag; }

    // The editor's validation: the string always follows the asset's name.
    void Validate();

private:
    std::string _name;
    std::string _tag;
};

using TagPtr = std::shared_ptr<Tag>;

// Several tags on one scene object.
class TagComponent : public engine::Component {
public:
    const std::vector<TagPtr>& Tags() const { return tags; }
    void SetTags(std::vector<TagPtr> value) { tags = std::move(value); }

    std::vector<TagPtr> tags;
};

struct TagUtils {
    // Compares strings, not assets; empty slots in a list carry no tag.
    static bool ContainsTag(const engine::SceneObject& object, const Tag& tag);
    static bool ContainsTag(const engine::SceneObject& object, const std::vector<TagPtr>& anyOf);
};

}  // namespace Kelo
