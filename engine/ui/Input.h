#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Touch.h"

// The game's view of the current runtime's InputSystem: this frame's touches, keys and named axes.
class Input {
public:
    static int touchCount();
    // Throws std::out_of_range outside 0..touchCount-1 (the hook boundary logs it).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    static glm::vec2 mousePosition();  // screen pixels from the bottom left, y up
    static glm::vec2 screenSize();
};
