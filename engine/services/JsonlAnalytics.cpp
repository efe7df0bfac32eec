#include "engine/services/JsonlAnalytics.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

JsonlAnalytics::JsonlAnalytics(std::filesystem::path directory, WallClock now)
    : _directory(std::move(directory)), _file(_directory / "analytics.jsonl"), _now(std::move(now)) {}

void JsonlAnalytics::GameStarted(int level) { Append("GameStarted", nlohmann::json{{"level", level}}); }

void JsonlAnalytics::GameFinished(bool completed, float score, int level) {
    Append("GameFinished", nlohmann::json{{"completed", completed}, {"score", score}, {"level", level}});
}

void JsonlAnalytics::CustomEvent(const std::string& name) { Append("CustomEvent", nlohmann::json{{"name", name}}); }

std::string JsonlAnalytics::FormatUtc(std::chrono::system_clock::time_point t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    const int millis = static_cast<int>((ms % 1000 + 1000) % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", millis);
    return text;
}

template <class Fields>
void JsonlAnalytics::Append(const char* event, const Fields& fields) {
    try {
        const nlohmann::json line{{"time", FormatUtc(_now())}, {"event", event}, {"fields", fields}};
        // Replace, not throw, on names that are not valid UTF-8: an event is never worth a fault.
        WriteLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } catch (const std::exception& e) {
        Log::Error(std::string("Analytics event ") + event + " was not written to " + _file.string() + ": " + e.what());
    }
}

void JsonlAnalytics::WriteLine(const std::string& line) {
    std::error_code ec;
    std::filesystem::create_directories(_directory, ec);
    if (ec) throw std::runtime_error("cannot create the directory (" + ec.message() + ")");
    // Opened per line and flushed at once, so a killed process loses at most the line being written.
    std::ofstream out(_file, std::ios::app | std::ios::binary);
    if (!out) throw std::runtime_error(std::string("cannot open the file (") + std::strerror(errno) + ")");
    out << line << '\n';
    out.flush();
    if (!out) throw std::runtime_error(std::string("the write failed (") + std::strerror(errno) + ")");
}

}  // namespace engine
