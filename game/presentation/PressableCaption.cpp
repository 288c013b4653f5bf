/*
 * Picks the label's text from the button's interactable flag on every late update.
 */
#include "game/presentation/PressableCaption.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

void PressableCaption::LateUpdate() {
    if (!button || !label) return;
    label->text = button->interactable ? pressableText : blockedText;
}
