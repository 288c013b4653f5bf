#pragma once

// Implemented by widgets with a 0..1 amount (image fill, slider value) so a fill tween can drive them.
class ITweenFillTarget {
public:
    virtual ~ITweenFillTarget() = default;
    virtual float GetTweenFill() const = 0;
    virtual void SetTweenFill(float amount) = 0;
};
