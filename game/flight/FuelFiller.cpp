/*
 * Moves the fuel bar towards full while the player's plane stays in the volume, then hands over to
 * the end of the level.
 */
#include "game/flight/FuelFiller.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "game/flight/GameManager.h"
#include "game/flight/MoveToward.h"

void FuelFiller::OnTriggerStay(Collider* other) {
    Slider& bar = *fuelFillbar;
    if (other && other->gameObject()->CompareTag("Player") && !isLevelCompleted)
        bar.SetValue(MoveTowards(bar.value(), 1.0f, kFillPerSecond * Time::deltaTime));
    // The exact comparison relies on MoveTowards stopping at its target. From empty, 0.3 per
    // second takes about 3.3 s.
    if (bar.value() == 1.0f && !isLevelCompleted) {
        GameManager::instance->EndLevelHandOff(*this);
        isLevelCompleted = true;
    }
}

void FuelFiller::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("fuelFillbar", fuelFillbar);
}
