#include "game/flight/FireExtinguisherGameplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/ui/Button.h"

void FireExtinguisherGameplay::StartExterminatingFire() {
    endGameButton->gameObject()->SetActive(false);
    waterSprayParticle->Play();
}

// The checkpoint-gameplay plane was hidden: the button is back for the next spray (unless a scene unload
// has already taken it).
void FireExtinguisherGameplay::OnDisable() {
    if (endGameButton) endGameButton->gameObject()->SetActive(true);
}

void FireExtinguisherGameplay::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("endGameButton", endGameButton);
    refs.Add("waterSprayParticle", waterSprayParticle);
}
