#pragma once
#include "engine/ui/PointerEventData.h"

// Implemented by a component that wants to know when a finger is put down on its object, or on a
// raycast target among the object's children that no child handles itself.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
