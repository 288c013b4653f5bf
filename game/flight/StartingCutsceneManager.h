#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class VirtualCamera;

// On a level object beside its LevelManager: the opening camera tour. Each camera in turn outranks all
// before it for 2 s; then the screen fades, the tour's objects go, and the level starts 2n + 4 s after
// the tour began. The level enables it on levels that open with a cut-scene. The cameras wait while
// the world items' loading cover is up (real time, from the scene's start): the player sees the tour
// from its first camera.
class StartingCutsceneManager : public Behaviour {
public:
    std::vector<Ref<VirtualCamera>> cam;  // in tour order
    bool hasSound = false;                // the help sound plays over the tour
    int priority = 5;                     // added to the next camera, doubled after each
    int counter = 0;                      // cameras shown so far

    void Start() override;

private:
    Routine Tour();
    Routine UntilTheLoadingCoverLifts();
    Routine EndTour();
};
