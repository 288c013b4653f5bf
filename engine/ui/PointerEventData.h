#pragma once
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// What the event system knows about one finger while it is down; handed to the pointer handlers.
// Positions are screen pixels from the bottom left, y up (the same space as Touch).
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // since the last frame
    glm::vec2 pressPosition{0.0f};

    Ref<GameObject> pointerCurrentRaycast;  // the topmost raycast target under the finger now
    Ref<GameObject> rawPointerPress;        // the raycast target first pressed
    Ref<GameObject> pointerPress;           // the object that took the press (and may take the click)
    Ref<GameObject> pointerDrag;            // the object that takes the drag

    bool eligibleForClick = false;
    bool dragging = false;
    // Drags begin once the finger has moved past the event system's threshold; widgets that follow the
    // finger at once (sliders, scroll bars) clear it when a drag may begin.
    bool useDragThreshold = true;
};
