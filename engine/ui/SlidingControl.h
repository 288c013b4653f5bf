#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/ITweenFillTarget.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"
#include "engine/ui/UiEvent.h"

// What sliders and scroll bars share: a handle on a track that the finger moves. A press on the handle
// keeps where on it the finger landed; a press beside it brings the handle's centre under the finger;
// dragging then follows the finger at once (no drag threshold).
class SlidingControl : public Selectable,
                       public IDragHandler,
                       public IInitializePotentialDragHandler,
                       public ITweenFillTarget {
public:
    Ref<RectTransform> handleRect;
    SlideDirection direction = SlideDirection::LeftToRight;
    UiEvent<float> onValueChanged;  // with the new value, only when it changes

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    // Sets the value for a finger at `position`, less the grab offset.
    virtual void FollowFinger(glm::vec2 position) = 0;

    glm::vec2 grabOffset_{0.0f};  // finger to handle centre, pixels
};
