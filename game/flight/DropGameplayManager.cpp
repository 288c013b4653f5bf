#include "game/flight/DropGameplayManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

void DropGameplayManager::DropBox() {
    Tweens::Play(box.Required());
    cam->priority = 15;
    for (const auto& parachute : parachutes)
        parachute->SetActive(true);
    endGameButton->gameObject()->SetActive(false);
}

// The checkpoint-gameplay plane was hidden: ready for the next drop. A scene unload may already have
// taken some of the pieces, which then need nothing.
void DropGameplayManager::OnDisable() {
    for (const auto& parachute : parachutes)
        if (parachute) parachute->SetActive(false);
    if (endGameButton) endGameButton->gameObject()->SetActive(true);
    if (cam) cam->priority = 0;
}

void DropGameplayManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("cam", cam);
    refs.Add("box", box);
    refs.Add("parachutes", parachutes);
    refs.Add("endGameButton", endGameButton);
}
