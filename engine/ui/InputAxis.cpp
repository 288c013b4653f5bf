/*
 * Eases a key-driven value toward -1, 0 or 1 by a step that grows with the frame time.
 */
#include "engine/ui/InputAxis.h"

#include <algorithm>

namespace {
// The step must not be negative. It is cut to the distance left: from 0.9 toward 1 with step 0.3,
// the result is 1, not 1.2.
float MoveTowards(float value, float target, float step) {
    return value + std::clamp(target - value, -step, step);
}

bool AnyHeld(const std::vector<std::string>& keys, const std::set<std::string>& held) {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return held.count(k) > 0; });
}
}  // namespace

InputAxis::InputAxis(std::vector<std::string> negativeKeys, std::vector<std::string> positiveKeys,
                     float sensitivity, float gravity, bool snap)
    : negative_(std::move(negativeKeys)),
      positive_(std::move(positiveKeys)),
      sensitivity_(sensitivity),
      gravity_(gravity),
      snap_(snap) {}

void InputAxis::Update(const std::set<std::string>& held, float dt) {
    // Opposite keys held together cancel to 0, so the value then falls back at the gravity rate.
    raw_ = (AnyHeld(positive_, held) ? 1.0f : 0.0f) - (AnyHeld(negative_, held) ? 1.0f : 0.0f);
    if (raw_ != 0.0f) {
        if (snap_ && value_ * raw_ < 0.0f) value_ = 0.0f;
        value_ = MoveTowards(value_, raw_, sensitivity_ * dt);
    } else {
        value_ = MoveTowards(value_, 0.0f, gravity_ * dt);
    }
}

void InputAxis::Reset() {
    value_ = raw_ = 0.0f;
}
