/*
 * Turns the plane's elevation into a coloured bar and, above the ceiling, into a running
 * countdown. Enabling and disabling switch the flight controller's own ceiling on and off; each
 * update redraws the bar and either runs the shared level timer or stops and refills it. The
 * failure is asked for through the countdown helper, whose wait runs on this component.
 */
#include "game/flight/AltitudeLimiter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightController.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/common/Required.h"
#include "game/flight/FailCause.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelCompleteFailManager.h"
#include "game/flight/TimerManager.h"

namespace {

constexpr float kSecondsAboveCeiling = 10.0f;

float MoveTowards(float value, float target, float maxStep) {
    return value + std::clamp(target - value, -maxStep, maxStep);
}

}  // namespace

void AltitudeLimiter::OnEnable() {
    if (auto* flight = gameObject()->GetComponent<FlightController>()) {
        flight->hasCeiling = true;
        // The controller gets 650 - 40 = 610 m, below the height at which the countdown starts to
        // run.
        flight->ceilingElevation = kCeiling - kLevelOffUnder;
    }
    altitudeSlider->gameObject()->SetActive(true);
}

void AltitudeLimiter::OnDisable() {
    // Hiding the plane ends a pending failure wait; a plane shown again may ask again.
    countdownFail_.Forget();
    if (auto* flight = gameObject()->GetComponent<FlightController>()) flight->hasCeiling = false;
}

void AltitudeLimiter::Start() {
    GameManager::instance->timeManager->timerText = counterText;
}

void AltitudeLimiter::Update() {
    const float altitude = Required(gameObject()->GetComponent<FlightController>()).elevation();
    Slider& slider = *altitudeSlider;
    // Shows the altitude moved toward the top of the bar by at most deltaTime units, not a
    // smoothed value: 300 m with a 650 maximum and a 0.02 s frame gives 300.02.
    slider.SetValue(MoveTowards(altitude, slider.maxValue(), Time::deltaTime));
    const float t =
        std::clamp(NormalizeSliderValue(slider.value(), slider.minValue(), slider.maxValue()), 0.0f, 1.0f);
    fillAreaImage->color = glm::mix(startColor, endColor, t);

    TimerManager& timer = *GameManager::instance->timeManager;
    if (altitude > kCeiling) {
        altitudeLimiterPopup->SetActive(true);
        timer.timerIsRunning = true;
        // The wait runs here, on the plane: once it hides the plane the level has failed.
        countdownFail_.AskWhenTimeIsUp(*this, timer, FailCause::TooHigh);
    } else {
        // At or below 650 m the timer is refilled every frame, so each new climb above the ceiling
        // starts from the full 10 s.
        altitudeLimiterPopup->SetActive(false);
        timer.timerIsRunning = false;
        timer.timeRemaining = kSecondsAboveCeiling;
    }
}

float AltitudeLimiter::NormalizeSliderValue(float value, float minValue, float maxValue) {
    return (value - minValue) / (maxValue - minValue);
}

void AltitudeLimiter::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("altitudeLimiterPopup", altitudeLimiterPopup);
    refs.Add("altitudeSlider", altitudeSlider);
    refs.Add("fillAreaImage", fillAreaImage);
    refs.Add("counterText", counterText);
}
