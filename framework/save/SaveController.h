#pragma once
// The player's progress and settings. Every read and write goes straight to the save store: the stored
// entry is the only copy, so nothing is lost when the process ends.
namespace Kelo {

class SaveController {
public:
    // 0-based index of the level to play.
    static int Level();
    static void SetLevel(int value);
    // 1-based level number shown to the player and sent to analytics.
    static int LevelTotal();
    static void SetLevelTotal(int value);
    // Both in one commit: the pair moves together and is never stored torn.
    static void SetLevelAndTotal(int level, int levelTotal);
    static int Money();
    static void SetMoney(int value);
    // Tutorial flows finished, 0 to 4.
    static int Tutorial();
    static void SetTutorial(int value);

    static bool Sound();
    static void SetSound(bool value);
    static bool Haptic();
    static void SetHaptic(bool value);
    static bool Vfx();
    static void SetVfx(bool value);
};

}  // namespace Kelo
