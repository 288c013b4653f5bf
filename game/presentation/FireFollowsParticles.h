#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class ParticleSystem;
class SceneRefs;

// A ground fire: its flames model keeps the size of its particle fire, so as a spray shrinks the
// particles' start size the whole fire dies down, and once it is nearly out the fire is put out.
class FireFollowsParticles : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    Ref<ParticleSystem> fire;
    Ref<GameObject> flames;
    float outBelow = 0.06f;  // of the first size: the fire is out

    void Start() override;
    void LateUpdate() override;

private:
    float firstSize_ = 0.0f;
    float firstScale_ = 1.0f;
};
