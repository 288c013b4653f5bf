/*
 * Flattens the canvas hierarchy into layers of draw items and touch targets, then replays them.
 * Build clears the last result, gives each root canvas a layer and lets Walk recurse through its
 * objects, opening further layers for nested canvases that sort themselves; it then sorts the
 * layers into drawOrder_ and joins their hits in that order. Paint reads the result from the
 * bottom up and Raycast from the top down, so touches agree with the drawing order. Place needs no
 * build: it follows one object's parents instead.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiShine.h"

namespace {
UiRect Intersect(const UiRect& a, const UiRect& b) {
    const glm::vec2 lo = glm::max(a.position, b.position);
    const glm::vec2 hi = glm::min(a.position + a.size, b.position + b.size);
    // Rectangles that do not meet get size zero, not a negative one: spans 0..10 and 20..30 give
    // position 20 and max(10 - 20, 0) = 0.
    return UiRect{lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

// What an interface component is to the layout. Worked out once per component type and remembered:
// casting every component of every object each frame was most of the layout's cost.
enum KindBits : uint8_t {
    kGraphic = 1,
    kSelectable = 2,
    kShine = 4,
    kMask = 8,
    kRect = 16,
    kCanvas = 32,
};

uint8_t KindOf(const Component* c) {
    // A handful of types pass through the interface: a short list beats hashing. Main thread only.
    static std::vector<std::pair<const std::type_info*, uint8_t>> known;
    // The dynamic type is the key, so a derived class gets an entry of its own, and one type can
    // carry several bits.
    const std::type_info* type = &typeid(*c);
    for (const auto& [t, kind] : known)
        if (t == type) return kind;
    uint8_t kind = 0;
    if (dynamic_cast<const Graphic*>(c)) kind |= kGraphic;
    if (dynamic_cast<const Selectable*>(c)) kind |= kSelectable;
    if (dynamic_cast<const UiShine*>(c)) kind |= kShine;
    if (dynamic_cast<const RectMask*>(c)) kind |= kMask;
    if (dynamic_cast<const RectTransform*>(c)) kind |= kRect;
    if (dynamic_cast<const Canvas*>(c)) kind |= kCanvas;
    known.emplace_back(type, kind);
    return kind;
}

// The rect and the canvas of an object, if it has them.
struct LayoutParts {
    const RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;
};

// The first living component of each kind wins. Disabled ones are returned too, which is why Walk
// tests the nested canvas's enabled state itself.
LayoutParts PartsOf(const GameObject* o) {
    LayoutParts parts;
    for (const auto& owned : o->components()) {
        const Component* c = owned.get();
        if (!c->IsAlive()) continue;
        const uint8_t kind = KindOf(c);
        if ((kind & kRect) && !parts.rect) parts.rect = static_cast<const RectTransform*>(c);
        if ((kind & kCanvas) && !parts.canvas) parts.canvas = static_cast<const Canvas*>(c);
    }
    return parts;
}

// Clockwise on screen, as the draw list turns things; a positive z turn is anticlockwise.
float ScreenRotation(const Transform& t) {
    // An unturned object skips the Euler conversion and gets exactly 0. A z turn of 90 degrees
    // becomes about -1.57 radians.
    if (t.localRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) return 0.0f;
    return -glm::radians(t.localEulerAngles().z);
}
}  // namespace

// Returns an index, not a reference, because layerHits_ may move its elements when a nested canvas
// adds a layer in the middle of a Walk. The two containers grow together, so one index serves
// both.
size_t UiLayout::AddLayer(int order) {
    if (usedLayers_ == layers_.size()) {
        layers_.emplace_back();
        layerHits_.emplace_back();
    }
    layers_[usedLayers_].order = order;
    return usedLayers_++;
}

void UiLayout::Build(Runtime& runtime) {
    // Must run before usedLayers_ is reset, as it tells which layers hold old items. Clearing
    // keeps each vector's capacity for the next build.
    for (size_t i = 0; i < usedLayers_; ++i) {
        layers_[i].items.clear();
        layerHits_[i].clear();
    }
    usedLayers_ = 0;
    hits_.clear();
    drawOrder_.clear();
    auto* registry = runtime.TryGet<CanvasRegistry>();
    if (!registry) return;
    for (Canvas* canvas : registry->RootCanvasesInDrawOrder()) {
        const size_t layer = AddLayer(canvas->sortingOrder);
        Walk(canvas->gameObject(), UiPlacement::Screen(screen_, canvas->ScaleFor(screen_)), std::nullopt,
             layer);
    }
    // Root canvases came in drawing order; nested canvases with sorting of their own slot in by order,
    // after the layers they were found in.
    drawOrder_.resize(usedLayers_);
    for (size_t i = 0; i < drawOrder_.size(); ++i)
        drawOrder_[i] = i;
    // Stable, so layers of equal order stay as they were created. Roots of order 0 and 3, the
    // first holding a nested canvas of order 5, create layers with orders 0, 5, 3 and are drawn as
    // indexes 0, 2, 1.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [&](size_t a, size_t b) { return layers_[a].order < layers_[b].order; });
    for (size_t index : drawOrder_)
        hits_.insert(hits_.end(), layerHits_[index].begin(), layerHits_[index].end());
}

// Checks children before descending, but not the object it is called with. `clip` is what the
// masks above leave visible, and is empty when there are none.
void UiLayout::Walk(GameObject* object, const UiPlacement& placement, std::optional<UiRect> clip,
                    size_t layer) {
    const UiRect rect = placement.ToDrawRect(screen_.y);
    const float pixelScale = std::abs(placement.scale.y);
    const float rotation = ScreenRotation(object->transform);
    const UiShine* shine = nullptr;
    bool masks = false;

    Graphic* ownGraphic = nullptr;  // what a selectable without a target tints
    const Selectable* selectable = nullptr;
    for (const auto& owned : object->components()) {
        Component* c = owned.get();
        if (!c->IsAlive()) continue;
        const uint8_t kind = KindOf(c);
        // Taken before the enabled test, so a disabled graphic can still be the one handed to
        // ApplyTint.
        if ((kind & kGraphic) && !ownGraphic) ownGraphic = static_cast<Graphic*>(c);
        if (!c->isEnabled()) continue;
        if (kind & kGraphic) {
            auto* graphic = static_cast<Graphic*>(c);
            layers_[layer].items.push_back({ItemKind::Graphic, graphic, rect, pixelScale, rotation});
            // Uses the inherited clip, not the object's own mask: a mask limits its children,
            // while the object's own graphics are drawn before PushClip.
            if (graphic->raycastTarget) layerHits_[layer].push_back({object, rect, clip});
        }
        if ((kind & kSelectable) && !selectable) selectable = static_cast<Selectable*>(c);
        if (kind & kShine) shine = static_cast<UiShine*>(c);
        if (kind & kMask) masks = true;
    }

    // Waits for the loop to end because the selectable may come before its graphic in the
    // component list.
    if (selectable) selectable->ApplyTint(ownGraphic);

    std::optional<UiRect> childClip = clip;
    if (masks) {
        childClip = clip ? Intersect(*clip, rect) : rect;
        layers_[layer].items.push_back({ItemKind::PushClip, nullptr, *childClip, pixelScale, 0.0f});
    }
    for (int i = 0; i < object->childCount(); ++i) {
        GameObject* child = object->GetChild(i);
        if (!child->activeInHierarchy()) continue;
        const LayoutParts parts = PartsOf(child);
        const UiPlacement childPlacement = placement.Child(parts.rect, child->transform);
        if (const Canvas* nested = parts.canvas) {
            if (!nested->enabled()) continue;
            if (nested->overrideSorting) {
                // Starts without a clip because the new layer is painted separately, outside the
                // PushClip and PopClip pair of the layer it was found in.
                Walk(child, childPlacement, std::nullopt, AddLayer(nested->sortingOrder));
                continue;
            }
        }
        Walk(child, childPlacement, childClip, layer);
    }
    // Comes after all the children, in the same layer as its PushClip, so the pairs stay balanced.
    // The shine follows so that it lies over the children and outside this object's mask.
    if (masks) layers_[layer].items.push_back({ItemKind::PopClip, nullptr, rect, pixelScale, 0.0f});
    if (shine) layers_[layer].items.push_back({ItemKind::Shine, shine, rect, pixelScale, rotation});
}

// Items hold plain pointers to components, so those components must still exist when this runs.
void UiLayout::Paint(UiDrawList& out) const {
    for (size_t index : drawOrder_) {
        for (const Item& item : layers_[index].items) {
            switch (item.kind) {
                case ItemKind::Graphic:
                    // The cast relies on Walk, which gives this kind only to components that
                    // KindOf found to be a Graphic.
                    static_cast<const Graphic*>(item.component)
                        ->Paint(item.rect, item.pixelScale, item.rotation, out);
                    break;
                case ItemKind::Shine:
                    static_cast<const UiShine*>(item.component)->Paint(item.rect, out);
                    break;
                case ItemKind::PushClip:
                    out.PushClip(item.rect);
                    break;
                case ItemKind::PopClip:
                    out.PopClip();
                    break;
            }
        }
    }
}

GameObject* UiLayout::Raycast(glm::vec2 screenPoint) const {
    // Hits are stored y down, so the point is flipped first: on a screen 1080 high, y 100 from the
    // bottom becomes 980 from the top.
    const glm::vec2 p(screenPoint.x, screen_.y - screenPoint.y);
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->rect.Contains(p) && (!it->clip || it->clip->Contains(p))) return it->object;
    return nullptr;
}

std::optional<UiPlacement> UiLayout::Place(const GameObject* object, glm::vec2 screenSize) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = object; o; o = o->parent())
        chain.push_back(o);
    // The topmost canvas on the way up is the one the object is laid out in.
    size_t top = chain.size();
    const Canvas* canvas = nullptr;
    // The chain runs from the object up to its root, so counting down from the end meets the
    // topmost canvas first.
    for (size_t i = chain.size(); i-- > 0;) {
        if (const Canvas* c = PartsOf(chain[i]).canvas) {
            top = i;
            canvas = c;
            break;
        }
    }
    if (!canvas) return std::nullopt;
    UiPlacement placement = UiPlacement::Screen(screenSize, canvas->ScaleFor(screenSize));
    // Applies each step below the canvas, parent before child. When the object is that canvas, top
    // is 0, the loop does not run and the result is the whole screen.
    for (size_t i = top; i-- > 0;)
        placement = placement.Child(PartsOf(chain[i]).rect, chain[i]->transform);
    return placement;
}

void BuildUiDrawList(Runtime& runtime, glm::vec2 screenSize, UiDrawList& out) {
    UiLayout layout(screenSize);
    layout.Build(runtime);
    layout.Paint(out);
}
