#pragma once
// Build scene 1's start-up step: frame-rate target, the saved level pinned to an unfinished tutorial,
// then the game scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SheetLoader;

namespace Kelo {

class LoadSceneController : public engine::Component {
public:
    static constexpr int StartupFrameRate = 60;

    engine::Ref<SheetLoader> sheetLoader;  // set in the scene, not read

    // While tutorial flows remain (0 to 3 done), the level to play is the one whose tutorial comes next.
    static void PinLevelToTutorial();

protected:
    void OnFirstFrame() override;

private:
    static engine::Task<> Startup();
};

}  // namespace Kelo
