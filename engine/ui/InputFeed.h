#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

// One thing fed to the input system from outside the game's own code (the window, a script), as a
// recording keeps it: replayed in order before the same frame, it gives the game the same touches,
// keys and axes.
struct InputFeed {
    enum class Kind : uint8_t {
        Pointer,
        CancelPointer,
        CancelAllPointers,
        Key,
        ReleaseAllKeys,
        ScreenSize,
        Axis
    };
    Kind kind = Kind::Pointer;
    int id = 0;                // pointer id
    glm::vec2 position{0.0f};  // window pixels (pointer), or the screen size
    bool down = false;         // pointer pressed, key down
    std::string name;          // key or axis name
    float value = 0.0f;        // axis value; NaN clears the axis
};
