#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

class RectTransform;

// Draws every live waypoint indicator over the screen, seen from the camera on screen: a ring over the
// checkpoint with its distance while it is in view, an arrow on the screen's edge pointing the way
// when it is not. An edge arrow and its distance stay whole on the screen and never sit under one of
// `keepClearOf` (the levers with their captions, the stick, the dashboard, the minimap: drawn over the
// markers) nor under a top banner ad: they go to the nearest clear place along their edge, or a little in
// from it where the edge has no room.
class WaypointMarkers : public Graphic {
public:
    glm::vec4 markColor{0.35f, 1.0f, 0.65f, 0.95f};
    std::vector<Ref<RectTransform>> keepClearOf;

    WaypointMarkers() { raycastTarget = false; }
    void Paint(const UiRect& rect, float pixelScale, float rotationRadians, UiDrawList& out) const override;
};
