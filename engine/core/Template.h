#pragma once
// Templates: named builders of object trees, the engine's stand-in for saved object templates.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"

namespace engine {

class SceneObject;
void Destroy(SceneObject& object);

class Template {
public:
    // Fills the template's root object (already named after the template) with components and children.
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string name, Builder build) : _name(std::move(name)), _build(std::move(build)) {}
    const std::string& Name() const { return _name; }

    // A new copy under parent (nullptr: a root of the active scene). Its components wake together once
    // the whole tree is built.
    SceneObject& Instantiate(SceneObject* parent = nullptr) const;

private:
    std::string _name;
    Builder _build;
};

using TemplatePtr = std::shared_ptr<const Template>;

TemplatePtr MakeTemplate(std::string name, Template::Builder build);

// A template whose root carries a T, as an editor field typed by component would hold it.
template <class T>
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(TemplatePtr t) : _template(std::move(t)) {}
    explicit operator bool() const { return static_cast<bool>(_template); }
    const Template& Get() const {
        if (!_template) throw MissingObjectError("The " + ShortTypeName<T>() + " template was never set.");
        return *_template;
    }
    const std::string& Name() const { return Get().Name(); }
    T& Instantiate(SceneObject* parent = nullptr) const;
    const TemplatePtr& Ptr() const { return _template; }
    bool operator==(const TemplateRef& o) const { return _template == o._template; }

private:
    TemplatePtr _template;
};

class Templates {
public:
    void Register(TemplatePtr t);
    TemplatePtr Find(const std::string& name) const;

private:
    std::unordered_map<std::string, TemplatePtr> _byName;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

template <class T>
T& engine::TemplateRef<T>::Instantiate(SceneObject* parent) const {
    SceneObject& root = Get().Instantiate(parent);
    if (T* t = root.GetComponent<T>()) return *t;
    engine::Destroy(root);  // no half-used copy left behind in the scene
    throw MissingObjectError("Template " + Name() + " has no " + ShortTypeName<T>() + " on its root.");
}
