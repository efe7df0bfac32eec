/*
 * Gives the game one analytics, one haptics and one web service through static calls. A new holder
 * starts with recorders, which store what they are asked to do instead of doing it. An Install
 * call swaps in another service, after which the matching log getter finds no recorder and yields
 * nullptr. Each access looks up the holder of the current runtime again, so a service installed in
 * one runtime is not seen from another.
 */
#include "engine/services/Services.h"

namespace engine {

const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Warning: return "Warning";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::HeavyImpact: return "HeavyImpact";
        case HapticPreset::RigidImpact: return "RigidImpact";
        case HapticPreset::SoftImpact: return "SoftImpact";
    }
    // Reached only by a value outside the enum, such as a cast from 9, since the presets run from
    // 0 to 8.
    return "Unknown";
}

void AnalyticsRecorder::GameStarted(int level) { calls.push_back({"GameStarted", false, 0, level, {}}); }
void AnalyticsRecorder::GameFinished(bool completed, float score, int level) {
    calls.push_back({"GameFinished", completed, score, level, {}});
}
void AnalyticsRecorder::CustomEvent(const std::string& name) { calls.push_back({"CustomEvent", false, 0, 0, name}); }

void HapticsRecorder::Play(HapticPreset preset) { played.push_back(preset); }

WaitAwaiter WaitForResponse(std::shared_ptr<WebRequest> request, CancellationToken token) {
    // This is no coroutine, so the throw comes from the call itself, before anything is awaited.
    if (!request) throw MissingObjectError("WaitForResponse was given no request.");
    // The lambda holds a share of the request, so the request lives through the wait even if the
    // caller drops its own pointer.
    return WaitUntil([request = std::move(request)] { return request->IsDone(); }, std::move(token));
}

namespace {
class FinishedRequest final : public WebRequest {
public:
    explicit FinishedRequest(WebResponse r) : _response(std::move(r)) {}
    // Done from the start, yet WaitForResponse still suspends until an update phase tests it.
    bool IsDone() const override { return true; }
    const WebResponse& Response() const override { return _response; }

private:
    WebResponse _response;
};
}  // namespace

std::shared_ptr<WebRequest> WebRecorder::Get(const std::string& url) {
    // Stored before answer runs, so the URL is kept even if answer throws.
    requested.push_back(url);
    WebResponse r;
    if (answer) {
        r = answer(url);
    } else {
        r.outcome = WebOutcome::ConnectionError;
        r.error = "no answer for " + url;
    }
    return std::make_shared<FinishedRequest>(std::move(r));
}

ServicesHolder::ServicesHolder(Runtime&)
    : analytics(std::make_unique<AnalyticsRecorder>()),
      haptics(std::make_unique<HapticsRecorder>()),
      web(std::make_unique<WebRecorder>()) {}

namespace {
ServicesHolder& Holder() { return Runtime::Current().GetSubsystem<ServicesHolder>(); }
}  // namespace

AnalyticsService& Services::Analytics() { return *Holder().analytics; }
HapticsService& Services::Haptics() { return *Holder().haptics; }
WebService& Services::Web() { return *Holder().web; }
// The old service is destroyed here, so a reference taken earlier from Analytics() dangles. Pass
// no null, because Analytics() dereferences the pointer.
void Services::InstallAnalytics(std::unique_ptr<AnalyticsService> s) { Holder().analytics = std::move(s); }
void Services::InstallHaptics(std::unique_ptr<HapticsService> s) { Holder().haptics = std::move(s); }
void Services::InstallWeb(std::unique_ptr<WebService> s) { Holder().web = std::move(s); }
AnalyticsRecorder* Services::AnalyticsLog() { return dynamic_cast<AnalyticsRecorder*>(&Analytics()); }
HapticsRecorder* Services::HapticsLog() { return dynamic_cast<HapticsRecorder*>(&Haptics()); }
WebRecorder* Services::WebLog() { return dynamic_cast<WebRecorder*>(&Web()); }

}  // namespace engine
