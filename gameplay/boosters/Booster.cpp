#include "gameplay/boosters/Booster.h"

// The effects of the boosters are not built yet: a tapped booster and the gold egg do nothing more
// than their tap rules did.
engine::Task<> Booster::UseBooster(SquareRef, bool) { co_return; }

engine::Task<> Booster::BigBang(SquareRef) { co_return; }
