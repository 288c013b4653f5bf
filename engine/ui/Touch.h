#pragma once
#include <glm/glm.hpp>

// Where a finger is in its life on the screen, as seen at the start of a frame.
enum class TouchPhase {
    Began,       // put down since the last frame
    Moved,       // still down and moved since the last frame
    Stationary,  // still down, not moved
    Ended,       // lifted since the last frame (listed for this one frame)
    Canceled,    // taken away by the system (focus lost, app sent to the background)
};

// One finger on the screen. Positions are pixels from the bottom left of the screen, y up, as the
// phone's touch input reports them to the game; the mouse is finger 0.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};
