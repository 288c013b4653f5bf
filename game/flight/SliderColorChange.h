#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class SceneRefs;
class Slider;
class UiImage;

// Colours a HUD slider's fill from green to red by its value.
class SliderColorChange : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    Ref<Slider> slider;
    Ref<UiImage> fillAreaImage;
    glm::vec4 startColor{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 endColor{1.0f, 0.0f, 0.0f, 1.0f};

    void Update() override;

    // Unclamped: (value - minValue) / (maxValue - minValue).
    float NormalizeSliderValue(float value, float minValue, float maxValue);
};
