#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;

// The take-off tutorial's second step, shown by the scene: once the flown plane, still on the ground,
// has rolled up to flying speed, the game freezes and the take-off panels show (their control ends the
// tutorial and lets the game run). A plane already off the ground needs no cue and gets none.
class TakeOffCue : public Behaviour {
public:
    std::vector<Ref<GameObject>> panels;
    float speedFraction = 0.9f;  // of the plane's stall speed

    void Update() override;
};
