/*
 * Restarts one hide timer at each enable and drops it on disable.
 */
#include "game/presentation/AutoHide.h"

#include "engine/core/GameObject.h"

void AutoHide::OnEnable() {
    CancelInvoke();
    Invoke([this] { gameObject()->SetActive(false); }, seconds, "AutoHide");
}

void AutoHide::OnDisable() {
    CancelInvoke();
}
