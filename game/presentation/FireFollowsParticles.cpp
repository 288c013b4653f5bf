/*
 * Scales the flames model by the share of the particles' first start size that is left, then hides
 * it and stops the particles below the cutoff.
 */
#include "game/presentation/FireFollowsParticles.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/effects/ParticleSystem.h"

void FireFollowsParticles::Start() {
    if (fire) firstSize_ = fire->startSize;
    if (flames) firstScale_ = flames->transform.localScale.x;
}

void FireFollowsParticles::LateUpdate() {
    // A zero first size would divide by zero below.
    if (!fire || !flames || firstSize_ <= 0.0f) return;
    float share = std::clamp(fire->startSize / firstSize_, 0.0f, 1.0f);
    flames->transform.localScale = glm::vec3(firstScale_ * share);
    // The activeSelf test makes this happen once, not every frame.
    if (share < outBelow && flames->activeSelf()) {
        flames->SetActive(false);
        fire->Stop();
    }
}

void FireFollowsParticles::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("fire", fire);
    refs.Add("flames", flames);
}
