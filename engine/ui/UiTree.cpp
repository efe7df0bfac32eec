#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/ParticleSystem.h"

namespace engine::ui {
namespace {
// above is the layout object's rects sit in; each level passes its own down.
void Visit(SceneObject& object, const ParentLayout& above, Canvas& canvas, CanvasGroup::Effect effect,
           std::vector<UiItem>& out) {
    if (!object.ActiveSelf()) return;
    for (const auto& c : object.Components()) {
        if (auto* rect = ComponentCast<RectTransform>(c.get())) rect->SyncLayoutIn(above);
        if (auto* group = ComponentCast<CanvasGroup>(c.get())) effect.Apply(*group);
    }
    const ParentLayout below = RectTransform::LayoutBelow(&object, &above);
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (auto* graphic = ComponentCast<Graphic>(c.get()))
            out.push_back({graphic, nullptr, &canvas, effect, below.size});
        else if (auto* particles = ComponentCast<ParticleSystem>(c.get()))
            out.push_back({nullptr, particles, &canvas, effect, below.size});
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), below, canvas, effect, out);
}
}  // namespace

std::vector<Canvas*> RootCanvasesInDrawOrder(Runtime& runtime) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : ComponentRegistry<Canvas>::Of(runtime).Items())
        if (canvas->IsRootCanvas()) roots.push_back(canvas);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    for (Canvas* canvas : roots) canvas->Refresh();
    return roots;
}

void CollectUiItems(Runtime& runtime, std::vector<UiItem>& out) {
    out.clear();
    for (Canvas* canvas : RootCanvasesInDrawOrder(runtime)) {
        // Groups above the canvas count too, as they would for any object below them.
        CanvasGroup::Effect above;
        for (const SceneObject* o = canvas->Object().Parent(); o; o = o->Parent())
            for (const auto& c : o->Components())
                if (auto* group = ComponentCast<CanvasGroup>(c.get())) above.Apply(*group);
        const ParentLayout layout = RectTransform::LayoutBelow(canvas->Object().Parent(), nullptr);
        Visit(canvas->Object(), layout, *canvas, above, out);
    }
}

}  // namespace engine::ui
