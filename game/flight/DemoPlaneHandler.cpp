/*
 * Enabling switches on one fan set, picked by isFlying, if hasFans is set.
 */
#include "game/flight/DemoPlaneHandler.h"

#include "engine/core/GameObject.h"

void DemoPlaneHandler::OnEnable() {
    if (!hasFans) return;
    for (const Ref<GameObject>& fan : isFlying ? animatedFans : staticFans)
        fan->SetActive(true);
}
