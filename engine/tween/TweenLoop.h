#pragma once

// How a looping tween starts its next loop.
enum class TweenLoop {
    Restart,  // jumps back to the start value
    Yoyo,     // plays the next loop from end to start
};
