#pragma once
#include <glm/glm.hpp>

// Implemented by interface widgets (image, text) so a colour or alpha tween on their object can drive
// them without the tween package knowing about widgets.
class ITweenColorTarget {
public:
    virtual ~ITweenColorTarget() = default;
    virtual glm::vec4 GetTweenColor() const = 0;
    virtual void SetTweenColor(glm::vec4 color) = 0;
};
