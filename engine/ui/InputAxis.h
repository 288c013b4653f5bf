#pragma once
#include <set>
#include <string>
#include <vector>

// A named axis driven by keys: -1 while a negative key is held, +1 for a positive one, eased toward
// that target the way a stick would move, so steering by keyboard is not all or nothing.
class InputAxis {
public:
    InputAxis(std::vector<std::string> negativeKeys, std::vector<std::string> positiveKeys,
              float sensitivity = 3.0f, float gravity = 3.0f, bool snap = true);

    // `held` holds lower-case key names. dt in real seconds.
    void Update(const std::set<std::string>& held, float dt);
    void Reset();

    float value() const { return value_; }  // smoothed, -1..1
    float raw() const { return raw_; }      // -1, 0 or 1

private:
    std::vector<std::string> negative_;
    std::vector<std::string> positive_;
    float sensitivity_;  // units a second toward a held direction
    float gravity_;      // units a second back to 0 when released
    bool snap_;          // reversing jumps through 0 instead of easing across it
    float value_ = 0.0f;
    float raw_ = 0.0f;
};
