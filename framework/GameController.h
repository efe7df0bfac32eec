#pragma once
// The framework's game-wide steps: the settings applied when the game scene wakes, the new-level step run
// between levels, and a generic start, end and restart flow with gold that editor bindings may call.
#include "engine/tasks/Task.h"
#include "framework/HoloSingleton.h"

namespace Kelo {

class GameController : public HoloSingleton<GameController> {
public:
    // UI elements reassigned for the next level.
    static void NewSceneLoaded();
    void GameStarted();
    // Starts the end routine and returns at once; nothing unless GameStarted ran first.
    void GameEnded(bool win);
    void Restart();
    // Adds amount rounded half to even; a value that is not a finite number or leaves the int range is
    // refused with an error and changes nothing.
    static void AddGold(float amount);

    static bool IsGamePlaying() { return _isGamePlaying; }

    int targetFrameRate = 60;
    float endPanelCallDelay = 0.25f;

protected:
    void OnWake() override;

private:
    static engine::Task<> EndRoutine(bool win, float delay);
    static engine::Task<> RestartRoutine();

    static inline bool _isGamePlaying = false;
};

}  // namespace Kelo
