#pragma once
// A skill button of the head-up display. The UI registry sets it up when it wakes and again after
// every level; a press runs the skill only while taps are open and the skill is usable.
#include "framework/ui/UIBase.h"

// The kind of skill a skill button runs.
enum class SkillType {
    Shuffle = 0,
};

class SkillBase : public Kelo::FrameBase {
public:
    void Initialize() override;
    void ReAssign() override;
    void OnClick() override;

    virtual bool IsUsable() const { return _isUsable; }
    virtual void SetIsUsable(bool value) { _isUsable = value; }
    // Refreshes charges and lock; empty here.
    virtual void SetSkill() {}
    // Spends the skill; empty here.
    virtual void UseSkill() {}

private:
    bool _isUsable = false;
};
