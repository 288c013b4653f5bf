#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/UiDrawList.h"
#include "engine/tween/ITweenColorTarget.h"

class RectTransform;

// Something an interface object draws in its rectangle (an image, a text). With `raycastTarget` it also
// takes touches there, even where it is fully transparent (an invisible touch panel is an image with
// alpha 0). Disabled, it neither draws nor takes touches.
class Graphic : public Behaviour, public ITweenColorTarget {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    // A multiplier a button puts on its target graphic (pressed, disabled), kept apart from `color` so
    // that game code setting the colour and the button's state do not overwrite each other.
    void SetTint(glm::vec4 tint) { tint_ = tint; }
    glm::vec4 tint() const { return tint_; }
    glm::vec4 drawColor() const { return color * tint_; }

    // Adds this graphic's commands for a rectangle in pixels (pixelScale: pixels per canvas unit;
    // rotation clockwise on screen, about the rectangle's centre).
    virtual void Paint(const UiRect& rect, float pixelScale, float rotationRadians,
                       UiDrawList& out) const = 0;

    glm::vec4 GetTweenColor() const override { return color; }
    void SetTweenColor(glm::vec4 value) override { color = value; }

private:
    glm::vec4 tint_{1.0f};
};
