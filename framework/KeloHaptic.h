#pragma once
// The game's only way to vibrate: each operation plays one preset of the haptics service, and only while
// the saved haptic switch is on (read on every call).
namespace Kelo {

enum class HapticType { Default = 0, Light = 1, Soft = 2, Rigid = 3, Success = 4, Fail = 5, MultiFail = 6 };

class KeloHaptic {
public:
    static void Selection();
    static void Success();
    static void Warning();
    static void Failure();
    static void Light();
    static void Medium();
    static void Heavy();
    static void Rigid();
    static void Soft();

    // With checkTimeLimit, a request within NeededTime of unscaled time of the last accepted one is dropped.
    static void Vibrate(HapticType type, bool checkTimeLimit);
    // loops pulses, loopDelay ms of real time apart; started and not awaited.
    static void Multi(HapticType hapticType, int loops, int loopDelay);

    // Unscaled time of the last accepted rate-limited request; in memory for the run.
    static inline float lastExecutedTime = 0;
    static constexpr float NeededTime = 0.05f;
    static constexpr int MultiFailDelay = 25;
};

}  // namespace Kelo
