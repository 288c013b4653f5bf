#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/foundation/planeTypes.h"

class GameObject;

// One plane of the hangar's selection panel, in plane index order: its price, whether it may fly the
// picked level, its model on the stand, its three stat bars and its button.
struct PlanesButtons {
    std::string name;  // as the hangar shows it ("FALCON")
    int price = 0;
    bool canBeUse = false;
    Ref<GameObject> model;
    float acceleration = 0.0f;
    float braking = 0.0f;
    float handling = 0.0f;
    // Its image shows the normal or the selected look; child 1 is the lock mark; it carries a tween
    // played forward when the plane is selected and backwards when it is not.
    Ref<GameObject> planeButton;
    Ref<GameObject> focusMark;  // shown on the button of the plane on the stand, owned or not
    planeTypes currentType = planeTypes::Racer;
};
