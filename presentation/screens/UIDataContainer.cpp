#include "presentation/screens/UIDataContainer.h"

engine::Task<> UIDataContainer::UnlockShuffle() {
    engine::Ref<ShuffleSkill> skill;
    if (auto data = Instance()) skill = data->shuffleSkill;
    if (skill) co_await skill->Unlock();
}
