#include "game/controls/GameplayButtonChooser.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

void GameplayButtonChooser::LateUpdate() {
    if (!choosePending_) return;
    choosePending_ = false;
    // By now (after the frame's updates) the checkpoint has bound its end button.
    for (const Option& option : options) {
        if (!option.button) continue;
        const bool bound = option.button->onClick.listenerCount() > 0;
        option.button->gameObject()->SetActive(bound);
        for (const Ref<GameObject>& object : option.shownWith) {
            if (!object) continue;
            object->SetActive(bound);
            Tweens::Rewind(object.get());  // a second drop starts with the box under the plane again
        }
    }
}

void GameplayButtonChooser::DeclareSceneRefs(SceneRefs& refs) const {
    for (size_t i = 0; i < options.size(); ++i) {
        const std::string option = "options[" + std::to_string(i) + "].";
        refs.Add(option + "button", options[i].button);
        refs.Add(option + "shownWith", options[i].shownWith);
    }
}
