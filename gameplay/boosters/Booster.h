#pragma once
// Every booster effect. Boosters never combine: a booster reached by another's effect fires its own
// effect in full, and only the tapped booster (or the gold egg's burst) drops, refills and restarts the
// board check, once, after its whole chain.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "gameplay/board/Square.h"

class FieldBoard;
namespace Kelo::Pool {
class Pool;
}

class Booster {
public:
    // Fires the booster on square; gameSequence is true only for the one the player tapped.
    static engine::Task<> UseBooster(SquareRef square, bool gameSequence);
    static engine::Task<> DestroyRow(SquareRef square);
    static engine::Task<> DestroyColumn(SquareRef square);
    static engine::Task<> DestroyTnt(SquareRef square);
    static engine::Task<> DestroyHelicopter(SquareRef square);
    static engine::Task<> ColorBall(SquareRef square);
    // The gold egg's burst: three eggs become a row rocket, a column rocket and a TNT, and fire.
    static engine::Task<> BigBang(SquareRef sq);

    // One hit on one square, with an optional effect from expPool at its place.
    static engine::Task<> Hit(SquareRef select, engine::Ref<Kelo::Pool::Pool> expPool);
    // Hits every square of des, nearest to square first, delay seconds apart, then waits for all.
    static engine::Task<> Task(SquareRef square, SquareList des, engine::Ref<Kelo::Pool::Pool> expPool, float delay);

    // The helicopter's target: a random box if the board has one, else a random egg, else none.
    static SquareRef GetRandomSquare();
    // start, numberOfPoints points bowing off the straight line, then the end at depth -1.
    static std::vector<engine::Vector3> GenerateCurvedPathPoints(engine::Vector3 start, engine::Vector3 end,
                                                                 int numberOfPoints);

    // Stops the tutorial's pointing finger when a TNT fires on the TNT tutorial's level. The tutorial
    // sets it; until it exists this stays empty and the TNT does without.
    static inline std::function<void()> StopTutorialFinger;
    static constexpr int kTntTutorialLevelIndex = 3;

    static inline std::vector<SquareRef> allSquares;

private:
    // A random camera shake, when the scene has a camera shake.
    static void Shake();
    // Re-finds the scene's board when the cached one is gone; the board and its token go together.
    static FieldBoard& Board();
    static engine::Task<> DestroyLine(SquareRef square, bool alongRow);
    static engine::Task<> End(SquareRef square, SquareType squareType, engine::Ref<engine::SceneObject> obj, int delay);
    // Drop, refill, one haptic, one frame, then the board check; skipped once the board is gone.
    static engine::Task<> RefillAndCheck();

    static inline engine::Ref<FieldBoard> _fieldBoard;
    static inline engine::CancellationToken _token;
};
