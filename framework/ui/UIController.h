#pragma once
// The UI registry: collects every element below it once when it wakes (inactive ones included), and
// opens and hides them by tag, so screens, gameplay and the tutorial never hold each other's panels.
#include <string>
#include <vector>

#include "framework/HoloSingleton.h"
#include "framework/ui/UIBase.h"

namespace Kelo {

class UIController : public HoloSingleton<UIController> {
public:
    // The first element whose tag string equals tagName; nothing when none does.
    engine::Task<> Open(std::string tagName);
    // The first element carrying that very asset.
    engine::Task<> Open(TagPtr tag);
    // Start the element's hide and return at once.
    void Hide(std::string tagName);
    void Hide(TagPtr tag);
    void NewLevel();
    void ReAssign();
    void CreateUIBase();

    const std::vector<engine::Ref<UIBase>>& Bases() const { return _bases; }

protected:
    void OnWake() override;
    void OnFirstFrame() override;

private:
    UIBase* FindByString(const std::string& tagName) const;
    UIBase* FindByAsset(const TagPtr& tag) const;

    std::vector<engine::Ref<UIBase>> _bases;
};

}  // namespace Kelo
