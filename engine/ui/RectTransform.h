#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiPlacement.h"

// The rectangle of an interface object, laid out in its parent's rectangle (the canvas's, at the top).
// Canvas units, y up. The anchors are fractions of the parent's rectangle (0, 0 its bottom left); when
// they meet at a point, `sizeDelta` is the size, otherwise the size is the anchored span plus
// `sizeDelta`. `anchoredPosition` moves the pivot from the point the anchors give for it.
// An object under a canvas without one of these fills its parent's rectangle.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void Stretch();  // fills the parent

    // Fresh from the canvas down, for a screen of that size; empty when not under a shown, enabled canvas.
    std::optional<UiPlacement> Placement(glm::vec2 screenSize) const;
    // As the interface draws it: pixels from the top left; empty when not under a canvas.
    std::optional<UiRect> ScreenRect(glm::vec2 screenSize) const;
    // Size in canvas units (Unity's rect size), for a screen of that size.
    glm::vec2 Size(glm::vec2 screenSize) const;
};
