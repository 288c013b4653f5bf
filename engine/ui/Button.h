#pragma once
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiImage.h"

// A pressable control. `onClick` runs when a finger is put down and lifted on it while it is
// interactable; the scene binds persistent listeners, code adds and removes its own. It plays no sound
// itself: the game's handlers play the click.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // The image it tints (to swap its sprite), when its target graphic is one.
    UiImage* image() const;

    void OnPointerClick(PointerEventData& eventData) override;
};
