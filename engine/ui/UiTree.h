#pragma once
// The UI in draw order, shared by the renderer and the pointer routing: root canvases by sorting
// order, each in hierarchy order (later on top), with the canvas groups' combined state per item.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class Runtime;
class ParticleSystem;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

struct UiItem {
    Graphic* graphic = nullptr;          // one of these two is set
    ParticleSystem* particles = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup::Effect group;
    Vector2 rectSize;  // the size of the object's rect as the walk laid it out
};

// Enabled root canvases on active objects, back to front; each is refreshed for the current screen.
std::vector<Canvas*> RootCanvasesInDrawOrder(Runtime& runtime);

// Every enabled graphic and particle system on an active object under a root canvas, back to front.
// Lays out each rect on the way, so transforms are current for the caller.
void CollectUiItems(Runtime& runtime, std::vector<UiItem>& out);

}  // namespace engine::ui
