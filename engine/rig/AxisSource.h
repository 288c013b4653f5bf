#pragma once
#include <string>

// Anything that can answer "what is the value of the input axis with this name" (-1..1): the standard
// input system, a touch-look feeder, a test. Unknown names read 0.
class AxisSource {
public:
    virtual ~AxisSource() = default;
    virtual float GetAxis(const std::string& name) const = 0;
};
