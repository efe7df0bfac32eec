#pragma once
// The scripted tutorial of the first levels. Gameplay reads whether a tutorial flow is running.
class TutorialController {
public:
    static inline bool IsTutorialActive = false;
};
