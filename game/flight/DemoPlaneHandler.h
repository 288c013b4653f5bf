#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;

// On a demo plane: spinning propellers for one shown in flight, still ones for one parked. The other
// set stays as the scene has it (hidden).
class DemoPlaneHandler : public Behaviour {
public:
    bool isFlying = false;
    bool hasFans = false;
    std::vector<Ref<GameObject>> staticFans;
    std::vector<Ref<GameObject>> animatedFans;

    void OnEnable() override;
};
