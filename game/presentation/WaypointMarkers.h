#pragma once
#include "engine/ui/Graphic.h"

// Draws every live waypoint indicator over the screen, seen from the camera on screen: a ring over the
// checkpoint with its distance while it is in view, an arrow on the screen's edge pointing the way
// when it is not. Put it on a rectangle that fills the screen; it takes no touches.
class WaypointMarkers : public Graphic {
public:
    glm::vec4 markColor{0.35f, 1.0f, 0.65f, 0.95f};

    WaypointMarkers() { raycastTarget = false; }
    void Paint(const UiRect& rect, float pixelScale, float rotationRadians, UiDrawList& out) const override;
};
