#pragma once
// A stand-in scene for the window until the game's own scenes exist: a row of eggs on a panel, a
// title, and a chime on every tap (M mutes).
#include "engine/core/Runtime.h"

void RegisterDemoScene(engine::Runtime& runtime, int index);
