#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/tween/ITweenTextTarget.h"
#include "engine/ui/Graphic.h"

// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label in the game's font. Sizes are canvas units, so text scales with its canvas.
class Text : public Graphic, public ITweenTextTarget {
public:
    std::string text;
    float fontSize = 24.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines between words to stay inside the rectangle's width
    bool bold = false;
    float lineSpacing = 1.0f;

    // The size the text takes in canvas units, wrapped to `wrapWidth` when it is above 0.
    glm::vec2 PreferredSize(float wrapWidth = 0.0f) const;

    void Paint(const UiRect& rect, float pixelScale, float rotationRadians, UiDrawList& out) const override;
    void SetTweenText(const std::string& value) override { text = value; }
};
