#pragma once
#include <string>

// Implemented by text labels so a typing tween can write the part of its end text revealed so far.
class ITweenTextTarget {
public:
    virtual ~ITweenTextTarget() = default;
    virtual void SetTweenText(const std::string& text) = 0;
};
