#pragma once
#include <map>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Touch.h"

class GameObject;
class InputSystem;
class UiLayout;

// Routes each frame's touches to the interface, at the start of the frame. A finger put down goes to
// the topmost raycast target under it (canvases by sorting order, then hierarchy order; later siblings
// on top; hidden objects, disabled graphics and disabled canvases take nothing), and from there up the
// hierarchy to the first object with a handler for the event; that object keeps the press, the drag and
// the release of that finger. A click is a press and a release on the same object, without a drag by
// another object taking over. Each finger is routed on its own, in the order of the touch list.
class EventSystem : public Subsystem {
public:
    // Brings up the runtime's InputSystem first, so touches are read before they are routed.
    EventSystem();
    ~EventSystem() override;
    static EventSystem& Current();

    float pixelDragThreshold = 10.0f;  // how far a finger moves before a drag begins

    // The topmost raycast target at a point in screen pixels from the bottom left, laid out now.
    GameObject* RaycastTop(glm::vec2 screenPoint) const;
    // True while that finger is over an interface raycast target (as of this frame's routing).
    bool IsPointerOverGameObject(int pointerId) const;
    // The state of a finger that is down, or null.
    const PointerEventData* PointerData(int pointerId) const;

    void BeginFrame() override;

private:
    void Route(const Touch& touch, const UiLayout& layout);
    void Press(PointerEventData& data, GameObject* over);
    void Release(PointerEventData& data, GameObject* over, bool canceled);
    void Drag(PointerEventData& data);

    InputSystem* input_;
    std::unique_ptr<UiLayout> layout_;  // kept from frame to frame for its memory
    std::map<int, PointerEventData> pointers_;
};
