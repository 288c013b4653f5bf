#pragma once
#include <string>

#include "engine/tween/ITweenFillTarget.h"
#include "engine/ui/Graphic.h"

// A picture from the interface's sprite atlas, tinted by its colour, or a plain (optionally rounded)
// rectangle when it has no sprite. With a fill method only part of it shows, as a health bar or a
// countdown dial does: `fillAmount` 0..1 (kept in that range) from the fill origin.
class UiImage : public Graphic, public ITweenFillTarget {
public:
    std::string sprite;  // a sprite's name ("coin", "padlock"...); empty for a plain rectangle
    FillMethod fillMethod = FillMethod::None;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial always starts at twelve o'clock.
    int fillOrigin = 0;
    bool fillClockwise = true;    // radial
    bool preserveAspect = false;  // a sprite keeps its square shape, centred in the rectangle
    float cornerRadius = 0.0f;    // canvas units; plain rectangles without a fill only

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void Paint(const UiRect& rect, float pixelScale, float rotationRadians, UiDrawList& out) const override;
    float GetTweenFill() const override { return fillAmount_; }
    void SetTweenFill(float amount) override { SetFillAmount(amount); }

private:
    SpriteId ResolveSprite() const;
    float fillAmount_ = 1.0f;
};
