/*
 * Answers where an object lands on a screen by running the layout again at each query, so a
 * changed anchor counts from the next call on.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiLayout.h"

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    anchoredPosition = glm::vec2(0.0f);
}

std::optional<UiPlacement> RectTransform::Placement(glm::vec2 screenSize) const {
    return UiLayout::Place(gameObject(), screenSize);
}

std::optional<UiRect> RectTransform::ScreenRect(glm::vec2 screenSize) const {
    auto placement = Placement(screenSize);
    if (!placement) return std::nullopt;
    return placement->ToDrawRect(screenSize.y);
}

// Without a placement this is the raw `sizeDelta`, which equals the size only when the anchors
// meet.
glm::vec2 RectTransform::Size(glm::vec2 screenSize) const {
    auto placement = Placement(screenSize);
    return placement ? placement->size : sizeDelta;
}
