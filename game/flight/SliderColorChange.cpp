/*
 * Each frame the slider's position within its own range picks a blend between two colours for the
 * fill image.
 */
#include "game/flight/SliderColorChange.h"

#include <algorithm>

#include "engine/core/SceneRefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"

void SliderColorChange::Update() {
    // A value of 30 on a 0 to 120 slider gives t = 0.25, a quarter of the way to endColor.
    const float t =
        std::clamp(NormalizeSliderValue(slider->value(), slider->minValue(), slider->maxValue()), 0.0f, 1.0f);
    fillAreaImage->color = glm::mix(startColor, endColor, t);
}

float SliderColorChange::NormalizeSliderValue(float value, float minValue, float maxValue) {
    return (value - minValue) / (maxValue - minValue);
}

void SliderColorChange::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("slider", slider);
    refs.Add("fillAreaImage", fillAreaImage);
}
