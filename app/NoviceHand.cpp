#include "app/NoviceHand.h"

#include <cmath>

float NoviceHand::Coarse(float wanted) {
    if (!std::isfinite(wanted)) return 0.0f;
    const float size = std::abs(wanted);
    if (size < kDeadZone) return 0.0f;
    return std::copysign(size < kFullFrom ? 0.5f : 1.0f, wanted);
}

float NoviceHand::Axis::Follow(double now, float coarse) {
    if (coarse == held) {
        releaseAt = -1.0;
        return held;
    }
    if (now - since < kShortestHoldSeconds) return held;
    // Easing off (toward the centre) comes late; a new push comes as soon as it is seen.
    const bool easingOff = std::abs(coarse) < std::abs(held) || coarse * held < 0.0f;
    if (easingOff) {
        if (releaseAt < 0.0) releaseAt = now + kLateReleaseSeconds;
        if (now < releaseAt) return held;
    }
    held = coarse;
    since = now;
    releaseAt = -1.0;
    return held;
}

NoviceHand::Stick NoviceHand::Move(double now, Stick wanted) {
    seen_.push_back({now, wanted});
    // Act on the newest view that is at least a reaction time old.
    Stick acted{};
    while (seen_.size() > 1 && seen_[1].at <= now - kReactionSeconds)
        seen_.pop_front();
    if (seen_.front().at <= now - kReactionSeconds)
        acted = seen_.front().wanted;
    else
        return {pitch_.held, roll_.held};
    return {pitch_.Follow(now, Coarse(acted.pitch)), roll_.Follow(now, Coarse(acted.roll))};
}

void NoviceHand::Reset() {
    seen_.clear();
    pitch_ = {};
    roll_ = {};
}
