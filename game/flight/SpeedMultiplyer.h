#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Button;
class FlightController;
class SceneRefs;

// The 1x / 2x / 3x speed buttons of a player plane: each scales the flight controller's engine power,
// pitch effect and roll effect from the values it had when the plane was last shown.
class SpeedMultiplyer : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    Ref<FlightController> plane;
    float oneXSpeed = 0.0f, twoXSpeed = 0.0f, threeXSpeed = 0.0f;
    float oneXPitch = 0.0f, twoXPitch = 0.0f, threeXPitch = 0.0f;
    float oneXRoll = 0.0f, twoXRoll = 0.0f, threeXRoll = 0.0f;
    std::vector<Ref<Button>> buttons;  // 1x, 2x, 3x
    std::string selected, normal;      // the sprites of the chosen and the other buttons

    void OnEnable() override;
    void OnDisable() override;

    void Speed1x();
    void Speed2x();
    void Speed3x();
    void SelectedButton(int i);

private:
    void Apply(float enginePower, float pitchEffect, float rollEffect, int button);
    void UnbindButtons();

    std::vector<std::pair<Ref<Button>, uint64_t>> boundListeners_;  // our clicks on the shared buttons
};
