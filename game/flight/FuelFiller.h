#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Slider;

// On a refuelling volume: the player's plane staying inside fills the fuel bar at 0.3 per second; a full
// bar (exactly 1) makes the end-of-level hand-off, once. Leaving keeps the bar where it is.
class FuelFiller : public Behaviour {
public:
    static constexpr float kFillPerSecond = 0.3f;

    Ref<Slider> fuelFillbar;  // its range must contain 1
    bool isLevelCompleted = false;

    void DeclareSceneRefs(SceneRefs& refs) const override;
    void OnTriggerStay(Collider* other) override;
};
