/*
 * A click on a control that can't be pressed starts a countdown, and Update turns the time left
 * into a swell of the reason text. Settle ends the pulse, by timeout or on disable, restoring the
 * saved colour and a scale of 1.
 */
#include "game/presentation/RefusedTapPulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/foundation/SoundManager.h"

void RefusedTapPulse::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!control || control->interactable || !reason) return;
    // During a pulse the text already wears the flash colour, which must not be saved as its
    // resting one.
    if (!pulsing()) restingColor_ = reason->color;
    left_ = seconds;
    reason->color = flashColor;
    SoundManager::Click();
}

void RefusedTapPulse::Update() {
    if (!pulsing()) return;
    // Real time: the menu's panels may sit over a stopped clock.
    left_ -= Time::unscaledDeltaTime;
    if (!reason || left_ <= 0.0f) {
        Settle();
        return;
    }
    // Runs from 0 to 1, so the sine rises and falls back: halfway, with swell 0.15, the scale is
    // 1.15.
    const float done = 1.0f - left_ / seconds;
    reason->gameObject()->transform.localScale =
        glm::vec3(1.0f + swell * std::sin(std::numbers::pi_v<float> * done));
}

void RefusedTapPulse::OnDisable() {
    if (pulsing()) Settle();
}

void RefusedTapPulse::Settle() {
    left_ = 0.0f;
    if (!reason) return;
    reason->color = restingColor_;
    reason->gameObject()->transform.localScale = glm::vec3(1.0f);
}
