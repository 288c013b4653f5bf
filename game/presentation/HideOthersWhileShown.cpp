/*
 * Switches the listed objects off on enable and back on at disable, skipping empty references.
 */
#include "game/presentation/HideOthersWhileShown.h"

#include "engine/core/GameObject.h"

void HideOthersWhileShown::OnEnable() {
    for (const Ref<GameObject>& other : others)
        if (other) other->SetActive(false);
}

void HideOthersWhileShown::OnDisable() {
    for (const Ref<GameObject>& other : others)
        if (other) other->SetActive(true);
}
