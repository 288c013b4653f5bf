#pragma once
#include "engine/ui/PointerEventData.h"

// Implemented by a component that wants to know when a finger that pressed its object starts to drag
// (moves past the event system's threshold).
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
