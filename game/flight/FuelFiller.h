#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Slider;

// On a refuelling volume: stay inside until the fuel bar is full; a full bar completes the level.
// Still to come with the mission mechanics: the filling.
class FuelFiller : public Behaviour {
public:
    Ref<Slider> fuelFillbar;
    bool isLevelCompleted = false;
};
