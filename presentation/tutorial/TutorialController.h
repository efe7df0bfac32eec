#pragma once
// The scripted tutorial of the first levels. Gameplay reads whether a tutorial flow is running; the level
// build asks it after every board has landed.
#include "framework/LookupSingleton.h"

class TutorialController final : public LookupSingleton<TutorialController> {
public:
    static inline bool IsTutorialActive = false;

    // Picks the flow for the saved level index. No flow is built yet: every stage counts as finished, so
    // the start-up never pins a player's saved level back to a tutorial level.
    void Check();
};
