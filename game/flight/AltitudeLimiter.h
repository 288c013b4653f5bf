#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flight/CountdownFail.h"

class GameObject;
class SceneRefs;
class Slider;
class Text;
class UiImage;

// On every player plane, enabled by levels with a ceiling: the altitude bar with its colour, and above
// the ceiling a pop-up and a countdown that fails the level when it runs out. The height is the plane's
// elevation, not its height above the ground below, so the warning never starts by itself over a
// valley or the sea; and while it is on, the flight controller eases the nose down short of it.
class AltitudeLimiter : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    static constexpr float kCeiling = 650.0f;       // metres; also the top of the altitude bar
    static constexpr float kLevelOffUnder = 40.0f;  // metres under the ceiling a climb is brought level

    Ref<GameObject> altitudeLimiterPopup;
    Ref<Slider> altitudeSlider;
    Ref<UiImage> fillAreaImage;
    glm::vec4 startColor{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 endColor{1.0f, 0.0f, 0.0f, 1.0f};
    Ref<Text> counterText;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Unclamped: (value - minValue) / (maxValue - minValue).
    float NormalizeSliderValue(float value, float minValue, float maxValue);

private:
    CountdownFail countdownFail_;  // a failure wait runs on this plane
};
