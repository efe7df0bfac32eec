#pragma once
// The board's input and lookup service: turns a press on a square into a tap, runs the cascade of
// scans, merges, gravity and refill, and plays the pooled tap, destruction and box effects.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/world/Sprite.h"
#include "framework/LookupSingleton.h"
#include "gameplay/GameTypes.h"
#include "gameplay/board/Square.h"

class FieldBoard;

class SquareManager final : public LookupSingleton<SquareManager> {
public:
    static constexpr int kSquareLayerMask = 1 << Square::kSquareLayer;

    std::vector<engine::SpritePtr> squareMenuSprites;
    std::vector<engine::SpritePtr> boxSprites;
    engine::SpritePtr randomSquareMenuSprite;
    engine::SpritePtr grassSprite;
    // Pieces by egg level, and rockets (horizontal, vertical), TNT, helicopter and colour ball: read only
    // by SquareSkin, which the game does not use.
    std::vector<engine::SpritePtr> squareSprites;
    std::vector<engine::SpritePtr> boosterSprites;
    std::vector<int> squareExplosionParticleIndexes;
    std::vector<int> boxExplosionParticleIndexes;
    engine::TemplatePtr VerticalBoost, HorizontalBoost, HelicopterBoost, TntBoost;
    static inline bool IsGrassLevel = false;
    SquareRef _acceptedSquare;

    void BlockClicking(SquareRef square) { _acceptedSquare = std::move(square); }
    void UnBlockClicking() { _acceptedSquare.Reset(); }

    // The cascade: one scan, then 75 ms, gravity, refill and the next step, until a scan finds nothing or
    // the turn has run its round limit.
    void CheckField(SquareRef clickedSquare);
    bool HasMatchingAdjacentSquaresInRow(const SquareRef& square, const SquareList& allSquares,
                                         SquareList& matches, int counterOffset);
    bool HasMatchingAdjacentSquaresInCol(const SquareRef& square, const SquareList& allSquares,
                                         SquareList& matches, int counterOffset);

    void GetSprite(TargetType type, int desiredNumber, int count, engine::SpritePtr& sprite) const;
    engine::SceneObject& GetBooster(SquareType type, engine::Vector3 pos);
    void PlayClick(int counter, engine::Vector3 position);
    void PlayExplosionParticle(int level, engine::Vector3 position);
    void PlayBoxExplosionParticle(int level, engine::Vector3 position);

    bool IsClickLocked() const { return _clicking; }

protected:
    void OnFrame() override;

private:
    engine::Task<> CheckFieldStep(SquareRef clickedSquare, int round);
    engine::Task<int> CheckMatch(SquareRef clickedSquare);
    engine::Task<> ClickTimer();
    bool HasMatchingRun(const SquareRef& square, const SquareList& allSquares, SquareList& matches,
                        int counterOffset, bool alongRow);
    SquareRef CastPointer() const;
    void RefreshField();
    void PlayPooledEffect(const std::vector<int>& table, int number, engine::Vector3 position);

    bool _clicking = false;
    SquareRef _mouseDownSquare;
    engine::Ref<FieldBoard> _field;
};
