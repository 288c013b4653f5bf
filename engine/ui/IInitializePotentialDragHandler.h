#pragma once
#include "engine/ui/PointerEventData.h"

// Implemented by a component that wants to know when a finger is put down on its object, before any
// drag begins (to drop the drag threshold, say).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
