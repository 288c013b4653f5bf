#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Animator;
class GameObject;
class SceneRefs;

// On every player plane: the scripted engine explosion a checkpoint can set off, with turbulence for the
// rest of the flight and a 5 s explosion camera.
class PlaneTurbulanceHandler : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    std::vector<Ref<Animator>> fans;  // the propellers
    std::vector<Ref<GameObject>> trails;
    Ref<GameObject> engineExplosion;
    float turbulanceSpeed = 5.0f;
    float turbulanceIntensity = 1.0f;
    Ref<GameObject> explosionCam;

    void InitializeExplosion();
};
