#pragma once
#include <glm/glm.hpp>

#include "engine/render/UiDrawList.h"

class RectTransform;
class Transform;

// Where a laid-out interface rectangle sits on the screen: its pivot in screen pixels (from the bottom
// left, y up), the pixels per canvas unit along each axis (the canvas scale times every local scale on
// the way down), its size in canvas units and its pivot within itself.
struct UiPlacement {
    glm::vec2 pivotPosition{0.0f};
    glm::vec2 scale{1.0f};
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f};

    // The whole screen as a canvas with this many pixels per canvas unit.
    static UiPlacement Screen(glm::vec2 screenSize, float scaleFactor);

    // A child laid out in this rectangle by its RectTransform (null: it fills this rectangle) and its
    // transform (local position x, y in canvas units added to the anchored position; local scale x, y).
    UiPlacement Child(const RectTransform* rect, const Transform& transform) const;

    // Screen pixels, y up.
    glm::vec2 Min() const;
    glm::vec2 Max() const;
    bool Contains(glm::vec2 screenPoint) const;
    // The rectangle as the interface is drawn: pixels from the top left of a screen this high.
    UiRect ToDrawRect(float screenHeight) const;
    // A point given as a fraction of this rectangle, (0, 0) its bottom left, in screen pixels.
    glm::vec2 PointAt(glm::vec2 fraction) const;
    // The fraction of this rectangle at a screen point (the inverse of PointAt; 0 for an empty axis).
    glm::vec2 FractionAt(glm::vec2 screenPoint) const;
};
