#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GameObject;

// On the player's plane: notices a checkpoint flown past ("ColliderMiss" volume), sounds the alarm and
// shows the warning and the rewind button for 50 s; turning back ("CollisionMiss2") restarts the count.
class CheckpointMissionDetection : public Behaviour {
public:
    bool isCounterStarted = false;
    float counter = 0.0f;  // scaled seconds since the warning began

    void OnTriggerEnter(Collider* other) override;
    void Update() override;

    // Two seconds after entering the "ColliderMiss" volume, the warning, unless the checkpoint says not.
    Routine WarnAfterMiss(Ref<GameObject> missVolume);
};
