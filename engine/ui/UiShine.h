#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/UiDrawList.h"

// A bright slanted band that sweeps across its object's rectangle now and then, drawing the eye to a
// button (a reward to claim, an achievement to collect). Enable or disable it to switch it on or off;
// it runs in real time, so it also shines while the game is paused.
class UiShine : public Behaviour {
public:
    float interval = 2.5f;       // seconds from the start of one sweep to the next
    float sweepDuration = 0.6f;  // seconds a sweep takes to cross
    float bandWidth = 0.25f;     // fraction of the rectangle's width
    float slantDegrees = 20.0f;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.35f};

    // Where the band's centre is now, 0 (just left of the rectangle) to 1 (just right of it), or
    // negative between sweeps.
    float SweepProgress() const;

    void OnEnable() override { clock_ = 0.0; }
    void Update() override;
    void Paint(const UiRect& rect, UiDrawList& out) const;

private:
    double clock_ = 0.0;
};
