#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class VirtualCamera;

// On a level object beside its LevelManager: the opening camera tour, which ends by starting the level.
// The level enables it on levels that open with a cut-scene.
// Still to come with the cameras and cut-scenes: the tour itself.
class StartingCutsceneManager : public Behaviour {
public:
    std::vector<Ref<VirtualCamera>> cam;  // in tour order
    bool hasSound = false;
    int priority = 5;  // added to the next camera, doubled after each
    int counter = 0;   // cameras shown so far
};
