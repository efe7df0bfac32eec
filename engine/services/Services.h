#pragma once
// Interfaces of the platform services the game calls: analytics, haptics and web GET requests.
// Each runtime starts with the recorders; the desktop host installs the real implementations.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tasks/Awaitables.h"

namespace engine {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void GameStarted(int level) = 0;
    virtual void GameFinished(bool completed, float score, int level) = 0;
    virtual void CustomEvent(const std::string& name) = 0;
};

enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };
const char* HapticPresetName(HapticPreset preset);

class HapticsService {
public:
    virtual ~HapticsService() = default;
    virtual void Play(HapticPreset preset) = 0;
};

enum class WebOutcome { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

struct WebResponse {
    WebOutcome outcome = WebOutcome::InProgress;
    long statusCode = 0;
    std::string body;
    std::string error;
};

// A GET request polled once per frame on the main thread.
class WebRequest {
public:
    virtual ~WebRequest() = default;
    virtual bool IsDone() const = 0;
    virtual const WebResponse& Response() const = 0;
};

class WebService {
public:
    virtual ~WebService() = default;
    virtual std::shared_ptr<WebRequest> Get(const std::string& url) = 0;
};

// Resumes in the first update phase (from the next one on) in which the request has finished. Prefer it to
// a WaitUntil with a lambda that captures the request: see docs/architecture.md on lambdas in co_await.
WaitAwaiter WaitForResponse(std::shared_ptr<WebRequest> request, CancellationToken token = {});

// Records every call, for tests and for the headless simulator's trace.
class AnalyticsRecorder final : public AnalyticsService {
public:
    struct Call {
        std::string kind;  // "GameStarted", "GameFinished", "CustomEvent"
        bool completed = false;
        float score = 0;
        int level = 0;
        std::string name;
    };
    void GameStarted(int level) override;
    void GameFinished(bool completed, float score, int level) override;
    void CustomEvent(const std::string& name) override;
    std::vector<Call> calls;
};

class HapticsRecorder final : public HapticsService {
public:
    void Play(HapticPreset preset) override;
    std::vector<HapticPreset> played;
};

// Answers every URL from a table; unknown URLs fail with a connection error.
class WebRecorder final : public WebService {
public:
    std::shared_ptr<WebRequest> Get(const std::string& url) override;
    std::vector<std::string> requested;
    std::function<WebResponse(const std::string& url)> answer;
};

class ServicesHolder final : public Subsystem {
public:
    explicit ServicesHolder(Runtime&);
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<HapticsService> haptics;
    std::unique_ptr<WebService> web;
};

class Services {
public:
    static AnalyticsService& Analytics();
    static HapticsService& Haptics();
    static WebService& Web();
    static void InstallAnalytics(std::unique_ptr<AnalyticsService> s);
    static void InstallHaptics(std::unique_ptr<HapticsService> s);
    static void InstallWeb(std::unique_ptr<WebService> s);
    // The recorders installed by default, or nullptr when another service has replaced them.
    static AnalyticsRecorder* AnalyticsLog();
    static HapticsRecorder* HapticsLog();
    static WebRecorder* WebLog();
};

}  // namespace engine
