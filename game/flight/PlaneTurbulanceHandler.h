#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Animator;
class GameObject;
class SceneRefs;

// On every player plane: the scripted engine explosion a checkpoint can set off. The propellers stop,
// the trails go, the engine burns and the plane shakes for the rest of the flight; the explosion camera
// holds the view for 5 s with the HUD and the controls hidden.
class PlaneTurbulanceHandler : public Behaviour {
public:
    static constexpr float kExplosionCamSeconds = 5.0f;

    std::vector<Ref<Animator>> fans;  // the propellers
    std::vector<Ref<GameObject>> trails;
    Ref<GameObject> engineExplosion;
    float turbulanceSpeed = 5.0f;
    float turbulanceIntensity = 1.0f;
    Ref<GameObject> explosionCam;

    void DeclareSceneRefs(SceneRefs& refs) const override;
    void InitializeExplosion();

private:
    Routine ExplosionCamOff();
};
