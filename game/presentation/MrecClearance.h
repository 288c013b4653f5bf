#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

class RectTransform;

// Keeps a panel out from under the medium rectangle ad in the bottom-left corner, for the panels the
// medium rectangle shows beside (pause, settings, rating, quit). Where the panel, as laid out, would
// overlap it, the panel moves right to start beside it and, where the screen is too narrow for that,
// shrinks to fit the room left. The ad is measured as the ad overlay places it, at the ad SDK's
// medium-rectangle size, for the screen's current size, when the panel opens with the ad network up and
// the medium rectangle switched on; without them (no internet, ads off) the panel stays centred.
class MrecClearance : public Behaviour {
public:
    float margin = 24.0f;  // screen pixels kept beside the ad and the screen's right edge

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply(glm::vec2 screenSize);

    RectTransform* rect_ = nullptr;
    glm::vec2 laidOut_{0.0f};  // the builder's anchored position
    glm::vec3 laidOutScale_{1.0f};
    glm::vec2 appliedFor_{-1.0f};
    bool withAd_ = false;  // room for the ad, decided when the panel opens
};
