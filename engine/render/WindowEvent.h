#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

enum class WindowEventType {
    Quit,     // the window was closed or the system asked the game to quit
    Resized,  // size and drawableSize hold the new sizes
    KeyDown,  // key holds the key's name: "A", "Space", "Left", "Escape", "Return"...
    KeyUp,
    TextInput,  // text holds UTF-8 typed text
    MouseDown,  // button: 1 left, 2 middle, 3 right
    MouseUp,
    MouseMotion,
    MouseWheel,  // wheel holds the scroll, +y away from the user
    FingerDown,  // fingerId, normalised 0..1 and position in pixels
    FingerUp,
    FingerMotion,
    FocusGained,  // keyboard focus came to the window
    FocusLost,
    Background,  // the app went to the background (phones), or the window was minimised
    Foreground,
};

// One input or window event, with SDL's types left out so game-side code can read it. Positions are
// drawable pixels from the top left, the same space the interface draws in.
struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    uint32_t timestampMs = 0;

    std::string key;  // key events
    bool repeat = false;
    std::string text;  // text input

    int button = 0;            // mouse buttons
    bool fromTouch = false;    // a mouse event the system made up from a finger (the finger event came too)
    glm::vec2 position{0.0f};  // mouse and finger events, pixels
    glm::vec2 delta{0.0f};     // motion since the last event, pixels
    glm::vec2 wheel{0.0f};

    int64_t fingerId = 0;
    glm::vec2 normalizedPosition{0.0f};  // fingers: 0..1 across the window

    glm::ivec2 size{0};          // resize: window size in screen points
    glm::ivec2 drawableSize{0};  // resize: pixels
};
