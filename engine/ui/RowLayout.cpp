/*
 * Gathers the active children that have a RectTransform and overwrites their anchors, pivot and
 * position, so values set on them by hand last only until the next pass.
 */
#include "engine/ui/RowLayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void RowLayout::OnEnable() {
    Arrange();
}

void RowLayout::LateUpdate() {
    Arrange();
}

void RowLayout::Arrange() {
    std::vector<RectTransform*> row;
    for (GameObject* child : gameObject()->Children())
        if (child->activeSelf())
            if (auto* rect = child->GetComponent<RectTransform>()) row.push_back(rect);
    // Three children 300 apart start at -300; the empty-row test keeps the unsigned `size() - 1`
    // from wrapping.
    const float first = -0.5f * spacing * static_cast<float>(row.size() > 0 ? row.size() - 1 : 0);
    for (size_t i = 0; i < row.size(); ++i) {
        RectTransform* rect = row[i];
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {first + spacing * static_cast<float>(i), 0.0f};
    }
}
