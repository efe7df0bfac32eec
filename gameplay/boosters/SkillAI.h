#pragma once
// The skills' own logic, shared by every skill button: closes taps and runs the skill on the board.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "gameplay/boosters/SkillBase.h"

class FieldBoard;

class SkillAI final : public engine::Component {
public:
    static void UseSkill(SkillType skillType);

private:
    // Gathers every square to the middle, spins the icon, deals eggs and boosters into new cells (boxes
    // and voids keep theirs), spreads them out and lets one cascade merge the new layout.
    static engine::Task<> Shuffle();
    static void RefreshBoard();

    static inline engine::Ref<FieldBoard> _fieldBoard;
};
