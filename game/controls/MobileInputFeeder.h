#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class UITouchPanel;

// Hands the touch-look panel's output to the camera rig: once started it answers the rig's named input
// axes, the two look axes from the panel (divided by the sensitivities) and every other name from the
// standard input.
class MobileInputFeeder : public Behaviour {
public:
    Ref<UITouchPanel> _touchInput;
    glm::vec2 _lookInput{0.0f};
    float _touchSpeedSensitivityX = 3.0f;
    float _touchSpeedSensitivityY = 3.0f;
    std::string _touchXMapTo = "Horizontal2";
    std::string _touchYMapTo = "Vertical2";

    void Start() override;

    float GetInputAxis(const std::string& axisName);
};
