#pragma once
// A stand-in scene for the window until the game's own scenes exist: a tap plays a chime, M mutes.
#include "engine/core/Runtime.h"

void RegisterDemoScene(engine::Runtime& runtime, int index);
