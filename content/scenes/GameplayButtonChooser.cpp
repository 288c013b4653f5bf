#include "content/scenes/GameplayButtonChooser.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void GameplayButtonChooser::LateUpdate() {
    if (!choosePending_) return;
    choosePending_ = false;
    // By now (after the frame's updates) the checkpoint has bound its end button.
    for (const Ref<Button>& button : buttons)
        if (button) button->gameObject()->SetActive(button->onClick.listenerCount() > 0);
}
