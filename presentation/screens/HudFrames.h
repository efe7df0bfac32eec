#pragma once
// The head-up display's counters: gold, the level label (and a fixed one), the moves left.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIBase.h"

namespace Kelo {

class GoldFrame : public FrameBase {
public:
    void Initialize() override;
    void ReAssign() override;
    // Counts the label from the shown value up (or down) to targetValue over animationDuration.
    void OnGoldChanged(int targetValue);
    int ShownGold() const { return _currentGold; }

    engine::Ref<engine::ui::Label> goldText;
    float animationDuration = 1;

protected:
    void OnDestroyed() override;

private:
    engine::Task<> CountTo(int target);
    void ShowGold();

    int _currentGold = 0;
    int _targetGold = 0;
    bool _created = false;
    int _listener = 0;
};

// "Level 01": the saved level number with at least two digits.
class LevelFrame : public FrameBase {
public:
    void Initialize() override;
    void ReAssign() override;
    static std::string LevelText(int levelTotal);

    engine::Ref<engine::ui::Label> text;
};

}  // namespace Kelo

class FakeLevelFrame : public Kelo::FrameBase {
public:
    void Initialize() override;
    void ReAssign() override;
    void SetLevel();

    engine::Ref<engine::ui::Label> levelText;
    int targetLevel = 24;
};

class MoveCountFrame : public Kelo::FrameBase {
public:
    void Initialize() override;
    // After each level: the next level's own count, shown behind its pre-game screen.
    void ReAssign() override;
    void UpdateCounter(int moveCount);

    engine::Ref<engine::ui::Label> moveCountText;
    // Entry i colours i moves left; the last one every count from there up.
    std::vector<engine::Color> textColors;

protected:
    void OnDestroyed() override;

private:
    static int LevelMoves();

    int _listener = 0;
    bool _subscribed = false;
};
