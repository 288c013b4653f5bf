#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

// On the chase camera: sizes its orbit for the plane being flown, so a small racer and a big cargo
// plane both fill the view. The field of view is the game's own business (`planeRequiredFOV`).
class ChaseCameraFit : public Behaviour {
public:
    struct Orbit {
        float distance = 18.0f;
        float height = 4.0f;
    };
    std::vector<Orbit> orbits;  // per plane index

    void Start() override;
};
