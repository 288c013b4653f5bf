/*
 * Turns presses and drags into finger positions for FollowFinger, with grabOffset_ carrying the
 * spot where the handle was gripped from OnPointerDown into the drags that follow.
 */
#include "engine/ui/SlidingControl.h"

#include "engine/ui/InputSystem.h"
#include "engine/ui/PointerEventData.h"

void SlidingControl::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) return;
    grabOffset_ = glm::vec2(0.0f);
    if (RectTransform* handle = handleRect.get()) {
        auto placement = handle->Placement(InputSystem::Current().screenSize());
        if (placement && placement->Contains(eventData.position)) {
            // Returning before FollowFinger means that merely touching the handle does not change
            // the value.
            grabOffset_ = eventData.position - placement->PointAt(glm::vec2(0.5f));
            return;
        }
    }
    FollowFinger(eventData.position);
}

void SlidingControl::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) FollowFinger(eventData.position);
}

void SlidingControl::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}
