/*
 * Works out how much a canvas scales its contents for a screen and keeps it listed in the
 * CanvasRegistry from Awake to OnDestroy. Unusable sizes or scale factors (zero, negative, NaN,
 * infinite) fall back to scale 1.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"

float Canvas::ScaleFor(glm::vec2 screenSize) const {
    auto sensible = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (scaleMode == ScaleMode::ConstantPixelSize) return sensible(scaleFactor) ? scaleFactor : 1.0f;
    if (!sensible(screenSize.x) || !sensible(screenSize.y) || !sensible(referenceResolution.x) ||
        !sensible(referenceResolution.y))
        return 1.0f;
    // Blending in log space makes a screen twice as wide and half as high come out at scale 1 for 0.5.
    const float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // With a screen 4 times the reference width, the same height and match 0.5, the logs are 2 and
    // 0, their blend is 1 and the scale is 2.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not count itself.
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    Runtime& runtime = Runtime::Current();
    runtime.Get<EventSystem>();
    registry_ = &runtime.Get<CanvasRegistry>();
    registry_->Add(this);
}

void Canvas::OnDestroy() {
    if (registry_) registry_->Remove(this);
}
