#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Button;
class ParticleSystem;
class SceneRefs;

// On the checkpoint-gameplay plane of a spray checkpoint: the spray control lets the water go; hiding
// the plane brings the end button back for the next time.
class FireExtinguisherGameplay : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    Ref<Button> endGameButton;
    Ref<ParticleSystem> waterSprayParticle;

    void OnDisable() override;

    void StartExterminatingFire();
};
