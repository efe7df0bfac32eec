#pragma once
// Desktop analytics: every call appends one JSON line (time, event, fields) to analytics.jsonl in a
// directory. A write that fails is reported on the error log; the game never sees it.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/services/Services.h"

namespace engine {

class JsonlAnalytics final : public AnalyticsService {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    explicit JsonlAnalytics(std::filesystem::path directory, WallClock now = &std::chrono::system_clock::now);

    void GameStarted(int level) override;
    void GameFinished(bool completed, float score, int level) override;
    void CustomEvent(const std::string& name) override;

    const std::filesystem::path& FilePath() const { return _file; }

    // ISO-8601 UTC with milliseconds, e.g. 2024-05-01T09:30:00.250Z.
    static std::string FormatUtc(std::chrono::system_clock::time_point t);

private:
    template <class Fields>
    void Append(const char* event, const Fields& fields);
    void WriteLine(const std::string& line);

    std::filesystem::path _directory;
    std::filesystem::path _file;
    WallClock _now;
};

}  // namespace engine
