#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

// Moves its object to the plane on screen (the demo copy when it flies, else the player's plane) each
// time it is shown, with an offset: the celebration over the plane at the end of a level.
class PlaceAtPlayerOnShow : public Behaviour {
public:
    glm::vec3 offset{0.0f, 6.0f, 0.0f};

    void OnEnable() override;
};
