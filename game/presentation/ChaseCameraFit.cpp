/*
 * Sets the three camera rigs once, from the current plane's orbit; without a camera, a game
 * manager or a valid index they stay untouched.
 */
#include "game/presentation/ChaseCameraFit.h"

#include "engine/core/GameObject.h"
#include "engine/rig/FreeLookCamera.h"
#include "game/flight/GameManager.h"

void ChaseCameraFit::Start() {
    auto* camera = gameObject()->GetComponent<FreeLookCamera>();
    GameManager* game = GameManager::instance.get();
    if (!camera || !game || game->currentPlayer < 0 || game->currentPlayer >= static_cast<int>(orbits.size()))
        return;
    const Orbit& orbit = orbits[static_cast<size_t>(game->currentPlayer)];
    camera->middleRig = {orbit.height, orbit.distance};
    // Distance 18 and height 4 give a top rig of 14.8 and 13.5.
    camera->topRig = {orbit.height + orbit.distance * 0.6f, orbit.distance * 0.75f};
    camera->bottomRig = {orbit.height * 0.15f, orbit.distance * 0.8f};
}
