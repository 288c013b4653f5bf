/*
 * Forwards a pointer click to `onClick`, but only while the button is interactable.
 */
#include "engine/ui/Button.h"

UiImage* Button::image() const {
    return dynamic_cast<UiImage*>(target());
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) onClick.Invoke();
}
