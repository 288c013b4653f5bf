#pragma once
#include <cstdint>

// The frame clock. The runtime writes it; everything else reads it. Scaled values stop while
// timeScale is 0 (pause, tutorials, modal pop-ups); unscaled ones always run.
class Time {
public:
    static inline float timeScale = 1.0f;
    static inline float deltaTime = 0.0f;  // scaled; fixedDeltaTime inside FixedUpdate
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;          // of scaled time
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // one frame never counts for more
    static inline double time = 0.0;                     // scaled seconds since start
    static inline double unscaledTime = 0.0;
    static inline double frameSeconds =
        0.0;  // what this frame was stepped by, exactly (a recording keeps it)
    static inline double fixedTime = 0.0;
    static inline int64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;
    static inline bool inFrame = false;  // inside Runtime::Step (what is fed outside it is outside input)

    static void Reset() {
        timeScale = 1.0f;
        deltaTime = unscaledDeltaTime = 0.0f;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        time = unscaledTime = fixedTime = frameSeconds = 0.0;
        frameCount = 0;
        inFixedTimeStep = false;
        inFrame = false;
    }
};
