#pragma once
// The scene objects gameplay needs from the head-up display: the shuffle's mid-screen icon and its
// button.
#include "framework/LookupSingleton.h"
#include "gameplay/boosters/ShuffleMidIcon.h"
#include "gameplay/boosters/ShuffleSkill.h"

class UIDataContainer final : public LookupSingleton<UIDataContainer> {
public:
    engine::Ref<ShuffleMidIcon> shuffleObject;
    engine::Ref<ShuffleSkill> shuffleSkill;

    // The win that makes the skill available waits for this; without a button it ends at once.
    static engine::Task<> UnlockShuffle();
};
