#pragma once

// The shape of a tween's progress over its duration. Every curve starts at 0 and ends at 1; the Back
// curves overshoot on the way, the Bounce and Elastic ones settle into the end.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// The eased progress for a linear progress t in [0, 1] (t outside is clamped).
float EaseValue(Ease ease, float t);
