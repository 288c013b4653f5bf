#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class RectTransform;

// Keeps an interface element out from under the top banner ads. Where the element, as laid out, would
// reach within `gap` of the top-left or top-right banner's lower edge, it moves down until it is `gap`
// below it; elsewhere (a wide screen's gap between the banners, an element laid out lower) it stays
// where it was laid out. An element stacked under another one names it as `lead` and moves as far as
// it does, so a column keeps its spacing. The banners are measured as the ad overlay places them, at
// the ad SDK's standard banner size, for the screen's current size: the room is kept whether or not an
// ad has loaded, so nothing jumps when one arrives.
class BannerClearance : public Behaviour {
public:
    Ref<BannerClearance> lead;
    float gap = 30.0f;  // canvas units kept between the banner and the element

    void OnEnable() override;
    void LateUpdate() override;

    // How far down, in screen pixels, the lead of this element moves it on a screen of that size.
    float ShiftPixels(glm::vec2 screenSize);
    // The same for this element alone, from where it was laid out.
    float OwnShiftPixels(glm::vec2 screenSize);

private:
    void Apply(glm::vec2 screenSize);
    bool Bind();

    RectTransform* rect_ = nullptr;
    glm::vec2 laidOut_{0.0f};  // the builder's anchored position
    glm::vec2 appliedFor_{-1.0f};
};
