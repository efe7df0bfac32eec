#pragma once
// The one place the game reports to the publisher's analytics: a started, won or lost level, each followed
// by a development line. The level passed in is always the 1-based number the player sees.
#include <map>
#include <string>

namespace Kelo {

struct SDKEventHandler {
    static void Start(int level);
    // Also sends the moves left, as the score and in a custom event.
    static void Win(int level);
    static void Lose(int level);
    static void Restart(int level);

    // Only logged.
    static void SendEvent(const std::string& eventName);
    static void SendEvent(const std::string& eventName, const std::string& eventData);
    static void SendEvent(const std::string& eventName, int eventData);
    static void SendEvent(const std::string& eventName, float eventData);
    static void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& eventData);
};

}  // namespace Kelo
