#include "framework/ADSController.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"

namespace Kelo {

void ADSController::ShowInterstitial() {
    ADSController& ads = _instance.Get();
    const float now = static_cast<float>(engine::Time::Now());
    if (now <= ads._lastInterstitialTime + ads.interstitialDuration) return;
    ads._lastInterstitialTime = now;
    engine::Log::Info("Interstitial");
}

void ADSController::ShowRewardedVideo(const std::string& placement, const std::function<void(bool)>& result) {
    if (!result) throw std::invalid_argument("ShowRewardedVideo(" + placement + ") needs a result callback.");
    result(true);
    engine::Log::Info("ShowRewardedVideo:" + placement);
}

void ADSController::OnFirstFrame() {
    if (!_instance.Is(this)) return;
    if (Object().Parent()) Object().SetParent(nullptr);
    engine::KeepAcrossLoads(Object());
    if (autoInterstitial) InterstitialLoop(DestroyToken()).Forget(*this);
}

engine::Task<> ADSController::InterstitialLoop(engine::CancellationToken token) {
    while (!token.IsCancelled()) {
        ShowInterstitial();
        co_await engine::WaitSeconds(autoInterstitialLoopDelay, token);
    }
}

}  // namespace Kelo
