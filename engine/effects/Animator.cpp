#include "engine/effects/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

GameObject* Animator::AnimatedObject() const {
    return animated.get();
}

void Animator::Awake() {
    // Settled once, so a destroyed propeller stops the animation instead of spinning the whole plane.
    if (!animated) animated = gameObject();
}

void Animator::OnEnable() {
    // The rest scale is taken at the first pulse, so values set just after adding the component count.
    pulsing_ = false;
}

void Animator::OnDisable() {
    if (!pulsing_) return;
    pulsing_ = false;
    if (GameObject* o = AnimatedObject()) o->transform.localScale = restScale_;
}

void Animator::Update() {
    GameObject* o = AnimatedObject();
    if (!o) return;
    const float dt = (useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed;
    if (dt == 0.0f) return;
    Transform& t = o->transform;
    switch (motion) {
        case AnimatorMotion::Spin: {
            const float l = glm::length(spinAxis);
            if (l < 1e-6f) return;
            const float radians = glm::radians(degreesPerSecond * dt);
            t.localRotation = glm::normalize(t.localRotation * glm::angleAxis(radians, spinAxis / l));
            break;
        }
        case AnimatorMotion::Pulse: {
            if (!pulsing_) {
                pulsing_ = true;
                restScale_ = t.localScale;
                phase_ = 0.0;
            }
            phase_ += dt;
            const double wave = 0.5 - 0.5 * std::cos(phase_ * pulsesPerSecond * 6.283185307179586);
            t.localScale = restScale_ * (1.0f + (pulseScale - 1.0f) * static_cast<float>(wave));
            break;
        }
    }
}
