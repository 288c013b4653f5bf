#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

class CanvasRegistry;

// The root of a piece of interface drawn over the screen. Its children are laid out in the whole screen,
// measured in canvas units: with ScaleWithScreenSize the reference resolution fills the screen, blending
// between matching its width (0) and its height (1) when the screen's shape differs, so a layout made
// for 1920x1080 keeps its proportions on any phone. Canvases draw in order of `sortingOrder`, then in
// hierarchy order; later ones are on top and take touches first.
//
// Disabling the canvas hides everything under it and takes it out of touch routing. A canvas below
// another one is part of it (its enabled flag still hides its own subtree) unless it sets
// `overrideSorting`, which gives it a sorting order of its own (and takes it out of any RectMask above).
class Canvas : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    int sortingOrder = 0;
    bool overrideSorting = false;  // for a canvas below another one
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  // pixels per canvas unit with ConstantPixelSize

    // Pixels per canvas unit on a screen of that size (1 for sizes that make no sense).
    float ScaleFor(glm::vec2 screenSize) const;
    // No canvas above it in the hierarchy.
    bool isRootCanvas() const;

    // A scene with interface gets touch routing; the canvas joins the runtime's canvas registry.
    void Awake() override;
    void OnDestroy() override;

private:
    CanvasRegistry* registry_ = nullptr;
};
