#pragma once
#include <glm/glm.hpp>

// Where an interface object sits in its parent's rectangle, in canvas units (y up): the anchors (a
// point or a span of the parent, 0..1), the pivot, the offset of the pivot from its anchor point and
// the size.
struct UiBox {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};

    // Pinned to a point of the parent (its pivot at the same fraction of itself): At({1, 1}, {-40,
    // -40}, {120, 120}) is a 120-unit square 40 units in from the top right corner.
    static UiBox At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        return {anchor, anchor, anchor, position, size};
    }
    static UiBox Centered(glm::vec2 size, glm::vec2 position = glm::vec2(0.0f)) {
        return At({0.5f, 0.5f}, position, size);
    }
    // The whole parent, less `inset` on every side.
    static UiBox Fill(float inset = 0.0f) {
        return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * inset, -2.0f * inset}};
    }
    // A band across the parent's width at a height (from its bottom, 0..1) with a fixed height.
    static UiBox Row(float fromBottom, float height, float sideInset = 0.0f) {
        return {
            {0.0f, fromBottom}, {1.0f, fromBottom}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * sideInset, height}};
    }
};
