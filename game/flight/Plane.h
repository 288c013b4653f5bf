#pragma once
#include "engine/core/Component.h"
#include "game/foundation/planeTypes.h"

// Says which type a plane object is, or on a level object which type the level requires.
class Plane : public Component {
public:
    planeTypes currentType = planeTypes::Racer;
};
