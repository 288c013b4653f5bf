/*
 * Binds the three shared buttons to this plane while it is enabled; a click writes engine power,
 * pitch effect and roll effect as one set. Enabling reads the base values and works out their
 * multiples, and disabling gives the buttons up again through the listener ids kept in
 * boundListeners_.
 */
#include "game/flight/SpeedMultiplyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/flight/FlightController.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/common/Required.h"
#include "game/foundation/SoundManager.h"

void SpeedMultiplyer::OnEnable() {
    plane = gameObject()->GetComponent<FlightController>();
    // The plane's own tuning is 1x; it is taken again each time the plane is shown.
    oneXSpeed = plane->maximumEnginePower;
    // Each multiple comes from the base, so clicks do not compound: with a base of 400, 2x gives
    // 800 and a following 3x gives 1200, not 2400.
    twoXSpeed = 2.0f * oneXSpeed;
    threeXSpeed = 3.0f * oneXSpeed;
    oneXPitch = plane->pitchEffect;
    twoXPitch = 2.0f * oneXPitch;
    threeXPitch = 3.0f * oneXPitch;
    oneXRoll = plane->rollEffect;
    twoXRoll = 2.0f * oneXRoll;
    threeXRoll = 3.0f * oneXRoll;

    // The buttons are shared by every player plane: only the shown one answers them.
    UnbindButtons();
    // The listeners hold a Ref, not a raw this, so self.Required() can check that the component
    // still exists before the call.
    Ref<SpeedMultiplyer> self(this);
    const auto bind = [&](int index, void (SpeedMultiplyer::*action)()) {
        Button& button = *buttons.at(index);
        boundListeners_.push_back({buttons.at(index), button.onClick.AddListener(
                                                          [self, action] { (self.Required()->*action)(); })});
    };
    bind(0, &SpeedMultiplyer::Speed1x);
    bind(1, &SpeedMultiplyer::Speed2x);
    bind(2, &SpeedMultiplyer::Speed3x);
}

void SpeedMultiplyer::OnDisable() {
    UnbindButtons();
}

void SpeedMultiplyer::UnbindButtons() {
    for (auto& [button, id] : boundListeners_)
        if (button) button->onClick.RemoveListener(id);
    // Emptying the list makes a repeated call do nothing, which OnEnable needs when no buttons are
    // bound yet.
    boundListeners_.clear();
}

void SpeedMultiplyer::Speed1x() {
    Apply(oneXSpeed, oneXPitch, oneXRoll, 0);
}

void SpeedMultiplyer::Speed2x() {
    Apply(twoXSpeed, twoXPitch, twoXRoll, 1);
}

void SpeedMultiplyer::Speed3x() {
    Apply(threeXSpeed, threeXPitch, threeXRoll, 2);
}

void SpeedMultiplyer::Apply(float enginePower, float pitchEffect, float rollEffect, int button) {
    SoundManager::Click();
    plane->maximumEnginePower = enginePower;
    plane->pitchEffect = pitchEffect;
    plane->rollEffect = rollEffect;
    SelectedButton(button);
}

void SpeedMultiplyer::SelectedButton(int i) {
    // Resetting all three first means the previous choice need not be remembered.
    for (int b = 0; b < 3; ++b)
        Required(buttons.at(b)->image()).sprite = normal;
    Required(buttons.at(i)->image()).sprite = selected;
}

void SpeedMultiplyer::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("plane", plane);
    refs.Add("buttons", buttons);
}
