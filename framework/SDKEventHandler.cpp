#include "framework/SDKEventHandler.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
// Up a layer: a won level reports the moves left, which the level manager keeps.
#include "gameplay/LevelManager.h"

namespace Kelo {
namespace {

void Line(const std::string& operation, const std::string& arguments) {
    engine::Log::Info("SDKEventController." + operation + "(" + arguments + ")");
}

std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

}  // namespace

void SDKEventHandler::Start(int level) {
    engine::Services::Analytics().GameStarted(level);
    Line("Start", std::to_string(level));
}

void SDKEventHandler::Win(int level) {
    const int movesLeft = LevelManager::MoveCount;
    auto& analytics = engine::Services::Analytics();
    analytics.GameFinished(true, static_cast<float>(movesLeft), level);
    analytics.CustomEvent("Win Level: " + std::to_string(level) + " - Left Move: " + std::to_string(movesLeft));
    Line("Win", std::to_string(level));
}

void SDKEventHandler::Lose(int level) {
    engine::Services::Analytics().GameFinished(false, 0.0f, level);
    Line("Lose", std::to_string(level));
}

void SDKEventHandler::Restart(int level) { Line("Restart", std::to_string(level)); }

void SDKEventHandler::SendEvent(const std::string& eventName) { Line("SendEvent", eventName); }

void SDKEventHandler::SendEvent(const std::string& eventName, const std::string& eventData) {
    Line("SendEvent", eventName + ", " + eventData);
}

void SDKEventHandler::SendEvent(const std::string& eventName, int eventData) {
    Line("SendEvent", eventName + ", " + std::to_string(eventData));
}

void SDKEventHandler::SendEvent(const std::string& eventName, float eventData) {
    Line("SendEvent", eventName + ", " + FloatText(eventData));
}

void SDKEventHandler::SendEvent(const std::string& eventName, const std::map<std::string, std::string>& eventData) {
    std::string text = "{";
    for (const auto& [key, value] : eventData) text += (text.size() > 1 ? ", " : "") + key + ": " + value;
    Line("SendEvent", eventName + ", " + text + "}");
}

}  // namespace Kelo
