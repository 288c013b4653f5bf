#pragma once
#include "engine/ui/PointerEventData.h"

// Implemented by a component that wants to know when a finger dragging its object moves.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
