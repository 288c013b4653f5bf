#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/effects/AnimatorMotion.h"

class GameObject;

// A small procedural animation that plays while the behaviour is enabled: switching it off stops it
// where it is (a stopped propeller keeps its angle; a pulse goes back to its rest scale).
class Animator : public Behaviour {
public:
    AnimatorMotion motion = AnimatorMotion::Spin;
    Ref<GameObject> animated;  // what moves (a propeller child); its own object when empty
    float speed = 1.0f;        // plays faster or slower
    bool useUnscaledTime = false;

    glm::vec3 spinAxis{0.0f, 0.0f, 1.0f};  // local; a nose propeller turns about the fore-aft line
    float degreesPerSecond = 1080.0f;

    float pulseScale = 1.15f;  // the largest scale, over the rest scale
    float pulsesPerSecond = 1.0f;

    // Null once the animated object is gone.
    GameObject* AnimatedObject() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool pulsing_ = false;
    glm::vec3 restScale_{1.0f};
    double phase_ = 0.0;  // seconds of the pulse
};
