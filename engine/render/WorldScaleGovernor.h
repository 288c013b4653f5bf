#pragma once

// Picks the fraction of the screen's pixels the 3D world is drawn at from the frame times a player sees.
// Over the frame budget for a while, it steps the world down; with room to spare, it steps back up. A
// display that waits for its refresh hides the room a frame has, so after a steady stretch at a lower
// scale it tries a step up, and waits twice as long before the next try each time the step had to be
// taken back. Only pixels depend on it: nothing the game computes does.
class WorldScaleGovernor {
public:
    struct Tuning {
        double budgetSeconds = 1.0 / 60.0;
        float lowest = 0.5f;
        float step = 0.125f;
        int settleFrames = 30;   // frames after a change before the times are judged again
        int sustainFrames = 20;  // frames in a row over (or well under) the budget that move the scale
        int probeFrames = 300;   // steady frames at a reduced scale before a step up is tried
        int longestProbeFrames = 3600;
    };

    WorldScaleGovernor() = default;
    explicit WorldScaleGovernor(const Tuning& tuning) : tuning_(tuning) {}

    // The time since the frame before (seconds of the wall clock).
    void FrameTook(double seconds);
    float scale() const { return scale_; }

private:
    void ChangeBy(float delta);

    Tuning tuning_;
    float scale_ = 1.0f;
    double average_ = 0.0;  // smoothed frame time
    int framesSinceChange_ = 0;
    int steadyFrames_ = 0;
    int probeFrames_ = 0;   // current wait before a step up; 0 until the first step down
    bool probing_ = false;  // the last change was a tried step up
    int framesSinceProbe_ = 0;
    int overFrames_ = 0;   // frames in a row whose smoothed time is over the budget
    int underFrames_ = 0;  // ... well under it
};
