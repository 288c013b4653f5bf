#pragma once
#include <deque>

// A new player's thumb on the stick, laid over what the autopilot would ask for: it acts on what it saw
// a reaction time ago, lets small errors be (a dead zone), moves the stick only to full, half or no
// deflection and holds each move for a while, and lets go late, so every correction overshoots a little.
// No rudder: a thumb stick has two axes.
class NoviceHand {
public:
    static constexpr double kReactionSeconds = 0.25;
    static constexpr double kShortestHoldSeconds = 0.3;
    static constexpr double kLateReleaseSeconds = 0.15;  // a released stick is let go this much later
    static constexpr float kDeadZone = 0.2f;             // wanted deflections below this are left alone
    static constexpr float kFullFrom = 0.65f;            // from here on the thumb pushes all the way

    struct Stick {
        float pitch = 0.0f;
        float roll = 0.0f;
    };

    // The stick wanted now, at game time `now`; returns where the thumb holds it.
    Stick Move(double now, Stick wanted);
    void Reset();

    // One wanted deflection as a thumb gives it: 0, +-0.5 or +-1.
    static float Coarse(float wanted);

private:
    struct Axis {
        float held = 0.0f;
        double since = -1e9;      // when the held deflection was taken
        double releaseAt = -1.0;  // a late release waiting to happen, or -1
        float Follow(double now, float coarse);
    };
    struct Seen {
        double at;
        Stick wanted;
    };

    std::deque<Seen> seen_;
    Axis pitch_, roll_;
};
