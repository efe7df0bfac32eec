/*
 * Builds object trees from named builders and keeps templates in a registry, where registering a
 * name again replaces the earlier entry.
 */
#include "engine/core/Template.h"

#include "engine/core/Runtime.h"

namespace engine {

SceneObject& Template::Instantiate(SceneObject* parent) const {
    Runtime& runtime = Runtime::Current();
    // Must open before the root is created, so nothing wakes until the builder has run.
    ConstructionScope scope;
    SceneObject& root = runtime.CreateObject(_name, parent);
    if (_build) _build(root);
    return root;
}

TemplatePtr MakeTemplate(std::string name, Template::Builder build) {
    return std::make_shared<const Template>(std::move(name), std::move(build));
}

void Templates::Register(TemplatePtr t) {
    const std::string name = t->Name();
    _byName[name] = std::move(t);
}

TemplatePtr Templates::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

}  // namespace engine
