#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include "app/AutopilotMissions.h"

#include "app/PlayerInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollBar.h"
#include "game/flight/CheckPoint.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelCompleteFailManager.h"
#include "game/flight/LevelManager.h"
#include "game/foundation/PrefKeys.h"

namespace {

float SignedAngleAboutUp(glm::vec3 from, glm::vec3 to) {
    from.y = 0;
    to.y = 0;
    if (glm::length(from) < 1e-4f || glm::length(to) < 1e-4f) return 0.0f;
    from = glm::normalize(from);
    to = glm::normalize(to);
    return glm::degrees(std::atan2(glm::cross(from, to).y, glm::dot(from, to)));
}

bool Shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

// Where to fly for a final-speed checkpoint, a runway-long box: along its centre line from the nearer
// end, down to its floor, as a pilot lines up with a runway. Aiming at the box's middle from wherever
// the plane is would cross the runway at an angle and could touch down beside it.
struct Landing {
    glm::vec3 aim;
    bool inside = false;
};

Landing LandingAim(const CheckPoint& target, glm::vec3 position, glm::vec3 forward) {
    const Transform& t = target.transform();
    const auto* box = target.gameObject()->GetComponent<BoxCollider>();
    if (!box) return {t.position(), false};
    const glm::vec3 half = box->size * 0.5f;
    const glm::vec3 local = t.InverseTransformPoint(position) - box->center;
    Landing landing;
    landing.inside =
        std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
    const int axis = half.z >= half.x ? 2 : 0;  // the runway runs along its longer side
    const float along = local[axis];
    float direction = along < 0.0f ? 1.0f : -1.0f;  // towards the far end from outside
    if (std::abs(along) <= half[axis]) {            // on the runway: the way the plane is going
        const float heading = t.InverseTransformDirection(forward)[axis];
        direction = heading >= 0.0f ? 1.0f : -1.0f;
    }
    glm::vec3 carrot(0.0f);
    carrot[axis] = std::clamp(along + direction * 150.0f, -half[axis] * 0.9f, half[axis] * 0.9f);
    carrot.y = -half.y;
    landing.aim = t.TransformPoint(box->center + carrot);
    return landing;
}

}  // namespace

void Autopilot::Start() {
    result_.level = Prefs::GetInt(PrefKeys::LevelSelected);
    result_.cashBefore = Prefs::GetInt(PrefKeys::Cash);
    startTime_ = Time::time;
    startUnscaled_ = Time::unscaledTime;
}

void Autopilot::Finish(const char* outcome) {
    if (finished_) return;
    finished_ = true;
    PlayerInput::SetStick(0, 0, 0);
    Prefs::Save();  // what the report says is already durable
    result_.result = outcome;
    result_.gameSeconds = Time::time - startTime_;
    result_.cashAfter = Prefs::GetInt(PrefKeys::Cash);
    result_.levelLocked = Prefs::GetInt(PrefKeys::LevelLocked);
    if (GameManager* game = GameManager::instance.get())
        if (int coins = AutopilotMissions::CoinsCounted(*game); coins > 0) result_.coins = coins;
    if (missilesFired_ > 0) result_.missiles = missilesFired_;
    if (misses_ > 0) result_.misses = misses_;
    if (onFinished) onFinished(result_);
}

CheckPoint* Autopilot::CurrentCheckPoint(GameManager& game) const {
    if (!game.currentLevel || !game.currentLevel->checkPoints) return nullptr;
    for (GameObject* child : game.currentLevel->checkPoints->Children()) {
        if (!child->activeInHierarchy()) continue;
        auto* cp = child->GetComponent<CheckPoint>();
        if (!cp || cp->IsLevelCompleted) continue;
        auto* volume = child->GetComponent<Collider>();
        if (volume && !volume->enabled()) continue;  // its gameplay has begun
        return cp;
    }
    return nullptr;
}

void Autopilot::PressGameplayButton(GameManager& game) {
    if (!game.currentLevel || !game.currentLevel->checkPoints) return;
    for (GameObject* child : game.currentLevel->checkPoints->Children()) {
        auto* cp = child->GetComponent<CheckPoint>();
        if (!cp || !cp->gameplayEndButton) continue;
        Button* button = cp->gameplayEndButton.get();
        if (!button->gameObject()->activeInHierarchy() || !button->IsInteractable()) continue;
        // A player looks at the gameplay for a moment before pressing.
        if (gameplayShownAt_ < 0) gameplayShownAt_ = Time::time;
        if (Time::time - gameplayShownAt_ < 1.5) return;
        gameplayShownAt_ = -1.0;
        PlayerInput::TapCentreOf(*button->gameObject());
        return;
    }
}

void Autopilot::PressLaunchButton(GameManager& game) {
    // A press that took switches the button's images off: that is a missile on its way.
    if (tappedLaunchAt_ >= 0 && !AutopilotMissions::LaunchButtonReady(game)) {
        ++missilesFired_;
        tappedLaunchAt_ = -1.0;
    }
    if (tappedLaunchAt_ >= 0 && Time::time - tappedLaunchAt_ > 1.0) tappedLaunchAt_ = -1.0;
    if (!AutopilotMissions::LaunchButtonReady(game)) {
        launchShownAt_ = -1.0;
        return;
    }
    // A player sees the button come up before pressing it.
    if (launchShownAt_ < 0) launchShownAt_ = Time::time;
    if (Time::time - launchShownAt_ < 0.6) return;
    launchShownAt_ = -1.0;
    if (tappedLaunchAt_ < 0 && PlayerInput::TapCentreOf(*game.rocketLaunchButton))
        tappedLaunchAt_ = Time::time;
}

void Autopilot::Update() {
    if (finished_) return;
    if (auto* ends = LevelCompleteFailManager::instance.get()) {
        if (Shown(ends->levelCompletePanel)) return Finish("complete");
        if (Shown(ends->levelFailPanel)) return Finish("failed");
    }
    // Real time counts too: a game left frozen (a tutorial no one gets past) is a timeout as well.
    if (Time::time - startTime_ > timeLimitSeconds || Time::unscaledTime - startUnscaled_ > timeLimitSeconds)
        return Finish("timeout");
    GameManager* game = GameManager::instance.get();
    if (!game || !game->gameStarted) return;
    const bool missWarning = Shown(game->colliderMissWarning);
    if (missWarning && !missWarningShown_) ++misses_;
    missWarningShown_ = missWarning;
    if (tutorial_.Update(*game)) return;

    GameObject* plane = game->SelectedPlane();
    if (!plane || !plane->activeInHierarchy()) {
        // Cut-scene or checkpoint gameplay: the only thing to do is the gameplay's button.
        PressGameplayButton(*game);
        return;
    }
    auto* controller = plane->GetComponent<FlightController>();
    if (!controller) return;
    if (Shown(game->LoadingPanel)) {
        // The world is still being made behind the panel: a player waits with the brakes on.
        if (game->speedBar) PlayerInput::SetLever(*game->speedBar, 0.0f);
        if (game->brakeButton) PlayerInput::SetLever(*game->brakeButton, 1.0f);
        PlayerInput::SetStick(0, 0, 0);
        return;
    }
    PressLaunchButton(*game);
    Fly(*game, *controller, CurrentCheckPoint(*game));
}

void Autopilot::Fly(GameManager& game, FlightController& plane, CheckPoint* target) {
    const Transform& t = plane.transform();
    const glm::vec3 position = t.position();
    const glm::vec3 forward = t.forward();
    const float speed = plane.forwardSpeed();
    const float stall = plane.isHelicopter ? 0.0f : plane.stallSpeed;

    glm::vec3 aim = target ? target->transform().position() : position + forward * 500.0f;
    std::optional<float> missionThrottle;
    if (!target) {
        if (auto mission = AutopilotMissions::Find(game, position, forward)) {
            aim = mission->point;
            missionThrottle = mission->throttle;
        }
    }
    const bool landing = target && target->hasFinalSpeed;
    bool onRunway = false;
    if (landing) {
        const Landing runway = LandingAim(*target, position, forward);
        aim = runway.aim;
        onRunway = runway.inside;
    }
    glm::vec3 toAim = aim - position;
    float horizontal = glm::length(glm::vec2(toAim.x, toAim.z));

    float throttle = missionThrottle.value_or(1.0f);
    float brake = 0.0f;
    float desiredPitch = glm::degrees(std::atan2(toAim.y, std::max(horizontal, 1.0f)));
    desiredPitch = std::clamp(desiredPitch, -15.0f, 18.0f);
    float headingError = SignedAngleAboutUp(forward, toAim);  // positive: the aim is to the left

    if (plane.isGrounded() && !landing) {
        // Take-off run: straight down the runway, rotate once there is flying speed.
        headingError = 0.0f;
        desiredPitch = speed > stall * 1.25f ? 12.0f : 0.0f;
    } else if (!landing && plane.altitude() < 35.0f && !plane.isHelicopter) {
        // Just off the ground: climb straight ahead before turning for the aim.
        headingError = 0.0f;
        desiredPitch = 12.0f;
    } else if (!landing && plane.altitude() < 60.0f && !plane.isHelicopter) {
        desiredPitch = std::max(desiredPitch, 10.0f);  // never dive into the ground on the way
    }
    // A hill, a tower or a tree ahead: climb over it, wings level.
    const bool obstacle =
        !landing && !plane.isGrounded() &&
        AutopilotMissions::ObstacleAhead(position,
                                         plane.gameObject()->GetComponent<Rigidbody>()
                                             ? plane.gameObject()->GetComponent<Rigidbody>()->velocity
                                             : forward * speed,
                                         6.0f, glm::length(toAim) - 40.0f);
    if (obstacle) {
        desiredPitch = 20.0f;
        throttle = 1.0f;
    }
    if (landing) {
        // Approach on a shallow slope, then settle on the wheels and brake to the final speed.
        float approachSpeed = std::max(stall * 1.3f, target->finalSpeed);
        throttle = speed > approachSpeed ? 0.15f : 0.55f;
        float slope = horizontal > 1.0f ? glm::degrees(std::atan2(toAim.y, horizontal)) : -3.0f;
        desiredPitch = std::clamp(slope, -12.0f, 4.0f);
        if (onRunway && !plane.isGrounded()) desiredPitch = std::min(desiredPitch, -5.0f);  // no floating
        if (plane.isGrounded()) {
            // Brake to the final speed on the runway; short of it, roll on to it first.
            throttle = onRunway ? 0.0f : 0.3f;
            brake = onRunway ? 1.0f : 0.0f;
            desiredPitch = 0.0f;
        }
    }
    if (plane.isHelicopter) {
        // Height on the collective, heading on the pedals, and the stick forward once pointed
        // there.
        throttle = std::clamp(plane.hoverThrottle + toAim.y * 0.03f, 0.0f, 1.0f);
        if (landing && horizontal < 30.0f) throttle = plane.hoverThrottle * 0.8f;
        float forwardStick =
            std::abs(headingError) < 30.0f ? std::clamp(horizontal / 120.0f, 0.2f, 1.0f) : 0.0f;
        float yawStick = std::clamp(-headingError * 0.05f, -1.0f, 1.0f);
        if (game.speedBar) PlayerInput::SetLever(*game.speedBar, throttle);
        SetStick(plane, -forwardStick, 0.0f, yawStick);
        return;
    }

    // Near the ground a steep bank puts a wingtip into it.
    const float maxBank = landing ? 35.0f : std::clamp(plane.altitude() * 0.8f, 3.0f, 35.0f);
    float desiredRoll = std::clamp(-headingError * 1.2f, -maxBank, maxBank);
    if (plane.isGrounded() || obstacle) desiredRoll = 0.0f;
    float roll = std::clamp((desiredRoll - plane.rollAngle()) * 0.04f, -1.0f, 1.0f);
    float pitch = std::clamp((desiredPitch - plane.pitchAngle()) * 0.06f, -1.0f, 1.0f);
    if (plane.attitudeHandling && !plane.isGrounded()) {
        // The stick asks for the bank and the climb or dive itself, out of what the plane allows now.
        const FlightController::PitchRange range = plane.pitchRange();
        roll = std::clamp(desiredRoll / std::max(plane.maxBankAngle, 1.0f), -1.0f, 1.0f);
        pitch = desiredPitch >= 0.0f ? desiredPitch / std::max(range.climb, 1.0f)
                                     : desiredPitch / std::max(-range.dive, 1.0f);
        pitch = std::clamp(pitch, -1.0f, 1.0f);
    }
    float yaw = std::clamp(-headingError * 0.03f, -1.0f, 1.0f);
    if (plane.isGrounded()) yaw = std::clamp(-headingError * 0.05f, -1.0f, 1.0f);

    // The levers and the stick, as a finger would set them.
    if (game.speedBar) {
        PlayerInput::SetLever(*game.speedBar, throttle);
    } else {
        plane.throttle = throttle;
    }
    if (game.brakeButton) {
        PlayerInput::SetLever(*game.brakeButton, brake);
    } else {
        plane.brake = brake;
    }
    SetStick(plane, pitch, roll, yaw);
}

void Autopilot::SetStick(FlightController& plane, float pitch, float roll, float yaw) {
    if (pilot == Pilot::Novice) {
        if (plane.isHelicopter) roll = std::clamp(roll + yaw, -1.0f, 1.0f);  // it turns with roll too
        const NoviceHand::Stick held = hand_.Move(Time::time, {pitch, roll});
        pitch = held.pitch;
        roll = held.roll;
        yaw = 0.0f;
    }
    if (plane.useFlightInputAxes) {
        PlayerInput::SetStick(pitch, roll, yaw);
    } else {
        plane.pitchInput = pitch;
        plane.rollInput = roll;
        plane.yawInput = yaw;
    }
}
