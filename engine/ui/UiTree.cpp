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
// above is the layout object's rects sit in; each level passes its own down. Each component is cast
// until one type fits (these types are unrelated), so the walk looks at every component about once.
void Visit(SceneObject& object, const ParentLayout& above, Canvas& canvas, CanvasGroup::Effect effect,
           std::vector<UiItem>& out) {
    if (!object.ActiveSelf()) return;
    const std::size_t firstItem = out.size();
    const RectTransform* rect = nullptr;
    const Canvas* ownCanvas = nullptr;
    bool moreRects = false;
    for (const auto& c : object.Components()) {
        Component* part = c.get();
        if (const auto* r = ComponentCast<RectTransform>(part)) {
            moreRects = moreRects || rect;
            if (!rect) rect = r;
        } else if (const auto* group = ComponentCast<CanvasGroup>(part)) {
            effect.Apply(*group);
        } else if (const auto* found = ComponentCast<Canvas>(part)) {
            if (!ownCanvas) ownCanvas = found;
        } else if (part->Enabled()) {
            if (auto* graphic = ComponentCast<Graphic>(part)) out.push_back({graphic, nullptr, &canvas, {}, {}});
            else if (auto* particles = ComponentCast<ParticleSystem>(part))
                out.push_back({nullptr, particles, &canvas, {}, {}});
        }
    }
    const bool driven = RectTransform::Drives(ownCanvas);
    if (moreRects) {
        for (const auto& c : object.Components())
            if (const auto* r = ComponentCast<RectTransform>(c.get())) r->SyncLayoutIn(above, driven);
    } else if (rect) {
        rect->SyncLayoutIn(above, driven);
    }
    const ParentLayout below = RectTransform::LayoutBelow(rect, ownCanvas, &above);
    // The items take this object's groups all applied, as the ones below do.
    for (std::size_t i = firstItem; i < out.size(); ++i) {
        out[i].group = effect;
        out[i].rectSize = below.size;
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
        const SceneObject* parent = canvas->Object().Parent();
        const CanvasGroup::Effect above = parent ? CanvasGroup::EffectOn(*parent) : CanvasGroup::Effect{};
        const ParentLayout layout = RectTransform::LayoutBelow(parent, nullptr);
        Visit(canvas->Object(), layout, *canvas, above, out);
    }
}

}  // namespace engine::ui
