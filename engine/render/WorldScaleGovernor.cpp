#include "engine/render/WorldScaleGovernor.h"

#include <algorithm>

void WorldScaleGovernor::ChangeBy(float delta) {
    scale_ = std::clamp(scale_ + delta, tuning_.lowest, 1.0f);
    framesSinceChange_ = 0;
    steadyFrames_ = 0;
    overFrames_ = 0;
    underFrames_ = 0;
}

void WorldScaleGovernor::FrameTook(double seconds) {
    // A frame that took very long (a scene load, the window dragged) says nothing about drawing.
    if (seconds <= 0.0 || seconds > 0.5) return;
    constexpr double kSmoothing = 0.1;
    average_ = average_ == 0.0 ? seconds : average_ + (seconds - average_) * kSmoothing;
    ++framesSinceChange_;
    ++framesSinceProbe_;
    if (framesSinceChange_ < tuning_.settleFrames) return;

    const double budget = tuning_.budgetSeconds;
    // Only a stretch of slow (or fast) frames moves the scale: a stutter of a few frames does not.
    overFrames_ = average_ > budget * 1.15 ? overFrames_ + 1 : 0;
    underFrames_ = average_ < budget * 0.8 ? underFrames_ + 1 : 0;
    if (overFrames_ >= tuning_.sustainFrames) {
        if (scale_ <= tuning_.lowest) return;
        // A tried step up that did not hold: the next try waits twice as long.
        if (probing_ && framesSinceProbe_ < tuning_.settleFrames * 3)
            probeFrames_ = std::min(probeFrames_ * 2, tuning_.longestProbeFrames);
        probing_ = false;
        if (probeFrames_ == 0) probeFrames_ = tuning_.probeFrames;
        ChangeBy(-tuning_.step);
        return;
    }
    if (scale_ >= 1.0f) return;
    if (overFrames_ > 0) return;
    if (underFrames_ >= tuning_.sustainFrames) {
        probing_ = false;
        ChangeBy(tuning_.step);
        return;
    }
    if (++steadyFrames_ >= probeFrames_) {
        probing_ = true;
        framesSinceProbe_ = 0;
        ChangeBy(tuning_.step);
    }
}
