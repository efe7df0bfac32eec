#pragma once
// Base of every screen, popup and head-up-display element: a tag to be opened and hidden by, and four
// operations the registry calls in this order of use.
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "framework/ui/Tag.h"

namespace Kelo {

class UIBase : public engine::Component {
public:
    // May be empty.
    const TagPtr& Tag() const { return _tag; }
    void SetTag(TagPtr tag) { _tag = std::move(tag); }

    virtual void Initialize() {}
    virtual void ReAssign() {}
    virtual engine::Task<> Show() { return engine::Task<>::Completed(); }
    virtual engine::Task<> Hide() { return engine::Task<>::Completed(); }

private:
    TagPtr _tag;
};

// The always-on head-up-display element.
class FrameBase : public UIBase {
public:
    void Initialize() override;
    void ReAssign() override {}
    virtual void OnClick() {}
};

}  // namespace Kelo
