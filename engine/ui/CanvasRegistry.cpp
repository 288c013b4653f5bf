/*
 * Keeps a flat list of canvas pointers and turns it on request into a drawing order. Canvases that
 * are dead, disabled, hidden or below another canvas are filtered out, and the rest are sorted by
 * sorting order and then by their place in the hierarchy. The order is worked out afresh on each
 * call, so a changed sorting order or a moved object needs no notice to the registry.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"

void CanvasRegistry::Add(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void CanvasRegistry::Remove(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

namespace {
// Sibling indexes from the top of the world down to the object: sorting these gives hierarchy order.
std::vector<int> HierarchyPath(const GameObject* object, const std::vector<GameObject*>& roots) {
    // The path is collected from the object upward and then reversed. A canvas that is the third
    // child of the second root gets {1, 2}, which sorts before the third root's {2}.
    std::vector<int> path;
    const GameObject* o = object;
    for (; o->parent(); o = o->parent())
        path.push_back(o->GetSiblingIndex());
    path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), o) - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}
}  // namespace

std::vector<Canvas*> CanvasRegistry::RootCanvasesInDrawOrder() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Entry> roots;
    std::vector<GameObject*> worldRoots;
    for (Canvas* c : canvases_) {
        if (!c->IsAlive() || !c->enabled() || !c->gameObject()->activeInHierarchy() || !c->isRootCanvas())
            continue;
        if (worldRoots.empty() && Runtime::HasCurrent()) worldRoots = Runtime::Current().Roots();
        roots.push_back({c, HierarchyPath(c->gameObject(), worldRoots)});
    }
    // Canvases that compare equal keep the order in which they joined.
    std::stable_sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(roots.size());
    for (auto& e : roots)
        out.push_back(e.canvas);
    return out;
}
