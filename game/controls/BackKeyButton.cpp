/*
 * Polls Escape each frame and invokes the sibling Button's click listeners, dropping the press
 * when none is usable.
 */
#include "game/controls/BackKeyButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"

void BackKeyButton::Update() {
    if (!Input::GetKeyDown("Escape")) return;
    auto* button = gameObject()->GetComponent<Button>();
    if (button && button->IsInteractable()) button->onClick.Invoke();
}
