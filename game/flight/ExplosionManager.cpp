/*
 * Turns a collision with an obstacle into a lost level: the plane's body gives way to the
 * explosion, flight stops, the cause is recorded and the fail wait starts. The game, sound and
 * level-end managers are each tested before use, so the explosion still shows when one is absent.
 */
#include "game/flight/ExplosionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/flight/FlightController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/flight/FailCause.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelCompleteFailManager.h"
#include "game/foundation/SoundManager.h"

void ExplosionManager::Start() {
    if (GameManager::instance) player = GameManager::instance->currentPlayer;
}

void ExplosionManager::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer != kObstacleLayer) return;
    if (!planeBody || !controls || !explosion) return;
    planeBody->SetActive(false);
    controls->SetActive(false);
    if (GameManager* game = GameManager::instance.get()) {
        GameObject& plane = *game->player.at(static_cast<size_t>(player));
        plane.GetComponent<FlightController>()->SetEnabled(false);
        // Disabling the controller alone would leave the body to gravity and its momentum;
        // freezing the constraints holds the wreck where it struck.
        plane.GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeAll;
    }
    explosion->SetActive(true);
    if (SoundManager::instance) SoundManager::instance->PlaneExplode();
    // An earlier cause stands, so a plane that crashes after its countdown ran out still reports
    // the countdown's cause.
    FailCauseRecord::Name(FailCause::Crashed);
    if (GameManager* game = GameManager::instance.get()) {
        // A wreck cannot turn back: a missed-checkpoint warning standing at the crash goes with it.
        if (game->colliderMissWarning) game->colliderMissWarning->SetActive(false);
        if (game->rewindButton) game->rewindButton->SetActive(false);
    }
    if (LevelCompleteFailManager* ends = LevelCompleteFailManager::instance.get())
        StartCoroutine(ends->LevelFailWait());
}

void ExplosionManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("planeBody", planeBody);
    refs.Add("explosion", explosion);
    refs.Add("controls", controls);
}
