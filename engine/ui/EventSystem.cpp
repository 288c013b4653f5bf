/*
 * Turns the frame's touch list into calls on interface components. BeginFrame lays out the
 * canvases once, then Route finds the target under each touch and passes it to Press, Drag or
 * Release. What Press decides (who holds the press and who would take a drag) is kept per finger
 * in pointers_, and the later steps act on that record instead of choosing again. A finger's
 * record lives from its Began touch to its Ended or Canceled one.
 */
#include "engine/ui/EventSystem.h"

#include <string>
#include <vector>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UiLayout.h"

namespace {
// A component takes events while it counts: alive, enabled, on a shown object.
bool Listening(const Component* c) {
    return c->IsAlive() && c->isEnabled() && c->gameObject()->activeInHierarchy();
}

template <class Handler>
bool HasHandler(const GameObject* o) {
    for (const auto& c : o->components())
        if (Listening(c.get()) && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// Sends the event to every listening handler on the object; true when there was one.
template <class Handler, class Call>
bool Execute(GameObject* target, const char* event, Call&& call) {
    if (!target || !target->activeInHierarchy()) return false;
    // The component pointers are copied first because a handler may add components to the object,
    // which would upset a loop over the live list. Listening is asked again just before each call,
    // so a component disabled by an earlier handler is skipped.
    std::vector<Component*> snapshot;
    for (const auto& c : target->components())
        snapshot.push_back(c.get());
    bool handled = false;
    for (Component* c : snapshot) {
        if (!Listening(c)) continue;
        auto* handler = dynamic_cast<Handler*>(c);
        if (!handler) continue;
        handled = true;
        ErrorBoundary::Run(c->TypeName() + "." + event + " on '" + target->name + "'",
                           [&] { call(*handler); });
    }
    return handled;
}

// The object itself or its nearest ancestor with a listening handler.
template <class Handler>
GameObject* HandlerFor(GameObject* o) {
    // The search climbs from the object to the root, so a touch on a label inside a button finds
    // the button.
    for (; o; o = o->parent())
        if (HasHandler<Handler>(o)) return o;
    return nullptr;
}
}  // namespace

// input_ has to be set before layout_, whose first size is read through it; the order of the
// members in the class ensures this.
EventSystem::EventSystem()
    : input_(&Runtime::Current().Get<InputSystem>()),
      layout_(std::make_unique<UiLayout>(input_->screenSize())) {}

EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Current() {
    return Runtime::Current().Get<EventSystem>();
}

GameObject* EventSystem::RaycastTop(glm::vec2 screenPoint) const {
    // A layout of its own is built here, so a handler that asks during routing does not disturb
    // layout_, which the remaining touches still use. Each call pays for a full layout.
    UiLayout layout(input_->screenSize());
    layout.Build(Runtime::Current());
    return layout.Raycast(screenPoint);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerCurrentRaycast.get() != nullptr;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::BeginFrame() {
    const auto touches = input_->touches();  // a copy: handlers may read input meanwhile
    // Without touches the layout is skipped altogether, which spares idle frames that cost.
    if (touches.empty()) return;
    layout_->SetScreenSize(input_->screenSize());
    layout_->Build(Runtime::Current());
    for (const Touch& touch : touches)
        Route(touch, *layout_);
}

void EventSystem::Route(const Touch& touch, const UiLayout& layout) {
    // A new press replaces whatever record the same finger id still had, so no old drag or press
    // carries over.
    if (touch.phase == TouchPhase::Began) pointers_[touch.fingerId] = PointerEventData{};
    auto it = pointers_.find(touch.fingerId);
    if (it == pointers_.end()) return;  // a finger that was down before routing began
    PointerEventData& data = it->second;
    data.pointerId = touch.fingerId;
    data.position = touch.position;
    data.delta = touch.phase == TouchPhase::Began ? glm::vec2(0.0f) : touch.deltaPosition;
    GameObject* over = layout.Raycast(touch.position);
    // Refreshed for each touch before any handler runs, so handlers and IsPointerOverGameObject
    // see the object under the finger now, which may differ from the pressed one.
    data.pointerCurrentRaycast = over;

    switch (touch.phase) {
        case TouchPhase::Began:
            Press(data, over);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Release(data, over, touch.phase == TouchPhase::Canceled);
            // The record is erased only after Release has used it. From here `data` refers to
            // nothing, so the function must return and not reach Drag. Movement that arrives
            // together with the lift therefore sends no OnDrag.
            pointers_.erase(it);
            return;
        default:
            break;
    }
    Drag(data);
}

void EventSystem::Press(PointerEventData& data, GameObject* over) {
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.rawPointerPress = over;

    // Down goes up the hierarchy to the first object that handles it; an object that only handles
    // clicks still keeps the press, so it can be clicked.
    GameObject* pressed = nullptr;
    // Execute both tests and calls: the loop stops at the first object that had a listening
    // handler, and that object becomes the owner of the press.
    for (GameObject* o = over; o && !pressed; o = o->parent())
        if (Execute<IPointerDownHandler>(o, "OnPointerDown", [&](auto& h) { h.OnPointerDown(data); }))
            pressed = o;
    if (!pressed) pressed = HandlerFor<IPointerClickHandler>(over);
    data.pointerPress = pressed;

    // The drag owner is looked up separately from the press owner. With a button inside a
    // scrolling list, the button can hold the press while the list waits to take the drag.
    GameObject* drag = HandlerFor<IDragHandler>(over);
    data.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(drag, "OnInitializePotentialDrag",
                                                 [&](auto& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Release(PointerEventData& data, GameObject* over, bool canceled) {
    // The click handler is looked up again from the object under the lift. Pressing a button's
    // icon and lifting on its label still clicks, because both lead up to the same button; lifting
    // elsewhere does not.
    GameObject* pressed = data.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, "OnPointerUp", [&](auto& h) { h.OnPointerUp(data); });
    // A canceled touch (the system took it away) never clicks.
    if (!canceled && pressed && data.eligibleForClick && HandlerFor<IPointerClickHandler>(over) == pressed)
        Execute<IPointerClickHandler>(pressed, "OnPointerClick", [&](auto& h) { h.OnPointerClick(data); });
    if (data.dragging)
        Execute<IEndDragHandler>(data.pointerDrag.get(), "OnEndDrag", [&](auto& h) { h.OnEndDrag(data); });
    // Cleared after the last call, since the handlers above read these fields from the event data.
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    data.eligibleForClick = false;
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    // A Began touch is given a zero delta, so the frame of the press does not start a drag.
    if (!drag || data.delta == glm::vec2(0.0f)) return;
    if (!data.dragging) {
        // Distance is measured from the press position, not summed over frames. With a threshold
        // of 10, an offset of (6, 8) has length 10 and starts the drag, while (6, 7) is about 9.2
        // and does not.
        const float moved = glm::length(data.position - data.pressPosition);
        if (data.useDragThreshold && moved < pixelDragThreshold) return;
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](auto& h) { h.OnBeginDrag(data); });
        // Set after OnBeginDrag, so that handler still sees `dragging` as false. From now on the
        // threshold is not tested, and Release will send OnEndDrag.
        data.dragging = true;
    }
    // A drag taken by another object than the pressed one ends the press: no click after it.
    if (GameObject* pressed = data.pointerPress.get(); pressed && pressed != drag) {
        // The pressed object gets its OnPointerUp now. Clearing pointerPress afterwards keeps
        // Release from sending a second one when the finger lifts.
        Execute<IPointerUpHandler>(pressed, "OnPointerUp", [&](auto& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
    }
    Execute<IDragHandler>(drag, "OnDrag", [&](auto& h) { h.OnDrag(data); });
}
