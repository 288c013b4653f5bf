#pragma once
#include "engine/ui/PointerEventData.h"

// Implemented by a component that wants to know when a finger that pressed its object is lifted.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
