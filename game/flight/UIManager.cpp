/*
 * Keeps the flight dashboard current by copying altitude, speed and roll from the player's flight
 * controller into the HUD texts as whole numbers. Start takes the player index from the game
 * manager once and LateUpdate reuses it, so GameManager::instance must be set before Start runs.
 * Until the game manager reports the flight started, LateUpdate leaves the texts alone.
 */
#include "game/flight/UIManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/flight/FlightController.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/common/Required.h"
#include "game/flight/GameManager.h"
#include "game/foundation/PrefKeys.h"

namespace {

FlightController& CurrentPlaneController(int player) {
    return Required(GameManager::instance->player.at(player)->GetComponent<FlightController>());
}

// The dashboard shows whole numbers, cut toward zero (a roll of -0.7 reads 0, not -1).
std::string Whole(float value) {
    // Tested before the cast, because converting NaN or infinity to an integer is undefined
    // behaviour.
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<long long>(value));
}

}  // namespace

void UIManager::Awake() {
    instance = this;
}

void UIManager::OnDestroy() {
    // Only the registered updater clears the pointer, so a newer one that has already taken the
    // role keeps it.
    if (instance.get() == this) instance.reset();
}

void UIManager::Start() {
    // The stored plane index must lie within planeNames; at() throws otherwise.
    planeName->text = planeNames.at(Prefs::GetInt(PrefKeys::PlaneSelected));
    player = GameManager::instance->currentPlayer;
    const FlightController& plane = CurrentPlaneController(player);
    altitude = std::max(plane.elevation(), 0.0f);
    speed = plane.forwardSpeed();
    pitch = plane.rollAngle();
}

void UIManager::LateUpdate() {
    if (!GameManager::instance->gameStarted) return;
    const FlightController& plane = CurrentPlaneController(player);
    altitude = std::trunc(std::max(plane.elevation(), 0.0f));  // steady over hills and the sea
    speed = std::trunc(plane.forwardSpeed());
    pitch = std::trunc(plane.rollAngle());
    altitudeText->text = Whole(altitude);
    groundText->text = Whole(altitude);
    speedText->text = Whole(speed);
    pitchText->text = Whole(pitch);
}

void UIManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("altitudeText", altitudeText);
    refs.Add("groundText", groundText);
    refs.Add("speedText", speedText);
    refs.Add("pitchText", pitchText);
    refs.Add("planeName", planeName);
    refs.Add("coinCollect", coinCollect);
    refs.Add("dashBoard", dashBoard);
}
