#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/nav/WaypointView.h"

class GameObject;
struct RenderCamera;

// Marks a target on screen: over it while it is in view, or as an arrow on the screen's edge pointing
// toward it when it is off screen or behind. Without a target it marks its own object. Disabling the
// behaviour or hiding its object takes the mark off.
class WaypointIndicator : public Behaviour {
public:
    Ref<GameObject> target;
    Ref<GameObject> distanceFrom;  // the distance shown is from this object (the plane) when set
    float edgeMargin = 48.0f;      // pixels kept between an edge arrow and the screen's border
    float hideWithin = 0.0f;       // no mark when closer than this (0 never hides)

    // Where to draw, seen from `camera` on a screen of `screenSize` pixels.
    WaypointView Compute(const RenderCamera& camera, glm::vec2 screenSize) const;
    glm::vec3 TargetPosition() const;
};
