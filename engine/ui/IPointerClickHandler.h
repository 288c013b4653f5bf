#pragma once
#include "engine/ui/PointerEventData.h"

// Implemented by a component that wants to know when a finger is put down and lifted on its object
// without a drag taking over in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
