#pragma once

// The procedural motions an Animator plays.
enum class AnimatorMotion {
    Spin,   // turns about an axis at a steady rate: propellers, rotors, radar dishes
    Pulse,  // breathes the scale up and down: a button or a star asking to be tapped
};
