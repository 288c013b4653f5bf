#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

// Puts its object on the minimap. `isActive` is the switch the game flips to show or hide the blip;
// RemoveMarker takes it off the map for good (a checkpoint that has been passed).
class MinimapMarker : public Component {
public:
    bool isActive = true;
    std::string icon = "dot";  // which sprite the map draws
    glm::vec4 color{1.0f};
    // Past the map's range the blip stays pinned to the rim rather than vanishing.
    bool clampToEdge = true;

    void RemoveMarker() { removed_ = true; }
    bool removed() const { return removed_; }
    bool shown() const { return isActive && !removed_; }

private:
    bool removed_ = false;
};
