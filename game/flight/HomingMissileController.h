#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;

// On the missile template, one copy per shot: the missile flies along its own nose and turns toward its
// target, so it reaches the jet by steering. Touching the jet blows it up and gives the player the
// flight controls back; anything else is flown through. A missile whose jet is gone destroys itself.
class HomingMissileController : public Behaviour {
public:
    float speed = 10.0f;             // world units per second along its nose
    float rotationSpeed = 5.0f;      // turn rate factor
    float maxFlightSeconds = 20.0f;  // then the motor is spent and the missile is lost
    Ref<GameObject> jetFire;
    Ref<GameObject> target;

    void DeclareSceneRefs(SceneRefs& refs) const override;
    void SetTarget(Ref<GameObject> newTarget) { target = newTarget; }

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void GiveControlsBack();

    float flown_ = 0.0f;
};
