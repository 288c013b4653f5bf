/*
 * Does the arithmetic that carries a rectangle from canvas units to screen pixels. A chain starts
 * with Screen and takes one Child step per level, each step reading only its parent's placement;
 * the other methods convert between points, fractions and edges of the finished rectangle.
 */
#include "engine/ui/UiPlacement.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

UiPlacement UiPlacement::Screen(glm::vec2 screenSize, float scaleFactor) {
    UiPlacement p;
    p.pivotPosition = screenSize * 0.5f;
    p.scale = glm::vec2(scaleFactor);
    // Divides by the scale, so it must not be zero. A 1920 by 1080 screen at scale 2 is 960 by 540
    // units.
    p.size = screenSize / scaleFactor;
    p.pivot = glm::vec2(0.5f);
    return p;
}

UiPlacement UiPlacement::Child(const RectTransform* rect, const Transform& transform) const {
    // Without a rect the child fills this one.
    const glm::vec2 fractionMin = rect ? rect->anchorMin : glm::vec2(0.0f);
    const glm::vec2 fractionMax = rect ? rect->anchorMax : glm::vec2(1.0f);
    const glm::vec2 childPivot = rect ? rect->pivot : glm::vec2(0.5f);
    const glm::vec2 sizeDelta = rect ? rect->sizeDelta : glm::vec2(0.0f);
    const glm::vec2 anchoredPosition = rect ? rect->anchoredPosition : glm::vec2(0.0f);

    const glm::vec2 parentMin = -pivot * size;  // in this rectangle's own units, from its pivot
    const glm::vec2 anchorMin = parentMin + fractionMin * size;
    const glm::vec2 anchorMax = parentMin + fractionMax * size;
    // With a parent 200 wide, its pivot at 0.5 and both anchors at 1, parentMin is -100 and the
    // reference 100. An anchored position of -10 makes local 90, which at scale 2 is 180 pixels
    // right of the parent's pivot.
    const glm::vec2 reference = anchorMin + (anchorMax - anchorMin) * childPivot;
    const glm::vec2 local = reference + anchoredPosition + glm::vec2(transform.localPosition);

    UiPlacement child;
    child.pivotPosition = pivotPosition + scale * local;
    child.scale = scale * glm::vec2(transform.localScale);
    child.size = glm::max(anchorMax - anchorMin + sizeDelta, glm::vec2(0.0f));
    child.pivot = childPivot;
    return child;
}

glm::vec2 UiPlacement::Min() const {
    // A negative scale swaps the corners, so the smaller of each coordinate is taken.
    return glm::min(PointAt({0.0f, 0.0f}), PointAt({1.0f, 1.0f}));
}

glm::vec2 UiPlacement::Max() const {
    return glm::max(PointAt({0.0f, 0.0f}), PointAt({1.0f, 1.0f}));
}

bool UiPlacement::Contains(glm::vec2 screenPoint) const {
    const glm::vec2 lo = Min(), hi = Max();
    // The upper edges are excluded, so a point on the border between two adjoining rectangles
    // belongs to just one.
    return screenPoint.x >= lo.x && screenPoint.y >= lo.y && screenPoint.x < hi.x && screenPoint.y < hi.y;
}

UiRect UiPlacement::ToDrawRect(float screenHeight) const {
    const glm::vec2 lo = Min(), hi = Max();
    return UiRect{{lo.x, screenHeight - hi.y}, hi - lo};
}

glm::vec2 UiPlacement::PointAt(glm::vec2 fraction) const {
    return pivotPosition + scale * ((fraction - pivot) * size);
}

glm::vec2 UiPlacement::FractionAt(glm::vec2 screenPoint) const {
    const glm::vec2 extent = scale * size;
    glm::vec2 f(0.0f);
    for (int axis = 0; axis < 2; ++axis)
        if (extent[axis] != 0.0f)
            f[axis] = (screenPoint[axis] - pivotPosition[axis]) / extent[axis] + pivot[axis];
    return f;
}
