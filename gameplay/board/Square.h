#pragma once
// The piece in one cell of the board: an egg of level 0-4, the gold egg (level 5), a box with hit
// points, a booster, or a void cell. It shows its visual, applies the tap rules, rises or changes type
// in place when a merge keeps it, takes box hits and plays its own destruction.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/world/Animator.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/pool/IPoolItemBase.h"
#include "gameplay/GameTypes.h"

class Egg;
class FieldBoard;
class SquareManager;
class IconTweenAnimation;
class Square;

using SquareRef = engine::Ref<Square>;
using SquareList = std::vector<SquareRef>;

// Press and release feedback of a tapped piece.
class IInteractionAnim {
public:
    virtual ~IInteractionAnim() = default;
    virtual void DownAnim() = 0;
    virtual void UpAnim() = 0;
};

class Square final : public Kelo::Pool::IPoolItemBase, public IInteractionAnim {
public:
    enum class Direction { Right = 0, Left = 1, Top = 2, Bottom = 3 };

    static constexpr int kSquareLayer = 7;

    bool IsEnded = false;
    engine::Ref<engine::SceneObject> hintScaleTransform;
    std::array<engine::Ref<Egg>, 6> eggs;
    std::vector<engine::Ref<engine::SpriteRenderer>> boxes;
    engine::Ref<engine::SceneObject> horizontal, vertical, tnt;
    engine::Ref<engine::Animator> TntAnim;
    engine::Ref<engine::SceneObject> colorball, helicopter;
    engine::Ref<IconTweenAnimation> iconTweenAnimation;
    engine::Ref<engine::SceneObject> IconTrans;
    int counter = 1;
    int row = 0, col = 0;
    engine::Ref<FieldBoard> field;
    engine::Vector3 position;
    std::vector<engine::Vector2> directionRestriction;
    bool canUpgrade = true;
    SquareType squareType = SquareType::Normal;
    int boxHealth = 1;
    engine::TemplatePtr colorBoostMatchEffect;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    std::vector<engine::Color> spriteActiveColors, spriteDisableColors;
    engine::Ref<engine::ParticleSystem> ColorEffect, ColorFinishEffect;
    engine::Ref<engine::ParticleSystem> HelicopterFanEffeck;
    engine::Ref<engine::SceneObject> HelicopterFan;
    float hintScaleDuration = 0.5f;
    float hintScale = 0.95f;
    engine::AnimationCurve hintScaleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float destroyDuration = 0.15f;
    engine::AnimationCurve destroyCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float destroyEndValue = 0.9f;
    float convertDuration = 0.15f;
    engine::AnimationCurve convertCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float downScale = 1.0f, upScale = 0.9f;
    float interactionTime = 0.1f;

    void Create(engine::Ref<FieldBoard> field, SquareType type, int col, int row, int counter,
                engine::Vector3 position, int boxHealth);
    void UpdateSkin(bool isUpgrade);
    void AllEggsClose();

    void OnClicked();
    void BoosterClick();
    void Upgrade();
    void Convert(SquareType type, bool isMatch);
    engine::Task<> Damage();
    engine::Task<> DestroySelf(SquareRef moveTo, bool removeGrid);
    void ScoreUpdate();
    void HelicopterDestroy();

    SquareRef GetNeighbor(Direction direction, bool considerRestrictions, bool safe) const;
    SquareList GetSameSideNeighbours(bool considerRestrictions, bool checkSquareType) const;
    SquareList GetSameNumberSquares() const;
    SquareList GetAllNeighbors() const;
    bool IsDirectionRestricted(engine::Vector2 dir) const;

    void RightLeftUpDownBox();
    void BoosterActive();
    void ColorBoostEffectPlay();
    engine::Task<> ColorBallBoostPlay(engine::Vector3 startPos);
    void Hint(bool enable);
    void SetStatue(bool enable);
    void DownAnim() override;
    void UpAnim() override;

    bool IsBoosterAnim() const { return _isBoosterAnim; }

private:
    engine::Ref<SquareManager> _squareManager;
    bool _isBoosterAnim = false;
    bool _destroyScored = false;
};

// A present square: set and its object not destroyed.
inline bool IsPresent(const SquareRef& s) { return static_cast<bool>(s); }
