#pragma once
// Advertising stub with no advertising service behind it: an interstitial at most once per
// interstitialDuration of game time, and rewarded videos that succeed at once.
#include <functional>
#include <string>

#include "engine/tasks/Task.h"
#include "framework/HoloSingleton.h"

namespace Kelo {

class ADSController : public HoloCreatableSingleton<ADSController> {
public:
    // Uses the remembered instance; without one it throws.
    static void ShowInterstitial();
    static void ShowRewardedVideo(const std::string& placement, const std::function<void(bool)>& result);

    float interstitialDuration = 45;
    bool autoInterstitial = true;
    float autoInterstitialLoopDelay = 5;

protected:
    void OnFirstFrame() override;

private:
    engine::Task<> InterstitialLoop(engine::CancellationToken token);

    float _lastInterstitialTime = 0;
};

}  // namespace Kelo
