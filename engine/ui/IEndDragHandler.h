#pragma once
#include "engine/ui/PointerEventData.h"

// Implemented by a component that wants to know when a finger dragging its object is lifted.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
