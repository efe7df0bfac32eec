#include "gameplay/boosters/SkillBase.h"

#include "engine/core/Log.h"
#include "gameplay/LevelManager.h"

void SkillBase::Initialize() {
    FrameBase::Initialize();
    SetSkill();
}

void SkillBase::ReAssign() {
    FrameBase::ReAssign();
    SetSkill();
}

void SkillBase::OnClick() {
    if (!LevelManager::CanClick || !IsUsable()) return;
    engine::Log::Info("222222222222222");
    UseSkill();
}
