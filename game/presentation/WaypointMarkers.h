#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

class RectTransform;

// Draws every live waypoint indicator over the screen, seen from the camera on screen: a ring over the
// checkpoint with its distance while it is in view, an arrow on the screen's edge pointing the way
// when it is not. Put it on a rectangle that fills the screen; it takes no touches. An edge arrow that
// would sit under one of `keepClearOf` (the levers with their captions, the stick: drawn over the
// markers) slides up its edge to just above it; one that would sit under a top banner ad slides down
// to just below it.
class WaypointMarkers : public Graphic {
public:
    glm::vec4 markColor{0.35f, 1.0f, 0.65f, 0.95f};
    std::vector<Ref<RectTransform>> keepClearOf;

    WaypointMarkers() { raycastTarget = false; }
    void Paint(const UiRect& rect, float pixelScale, float rotationRadians, UiDrawList& out) const override;
};
