#pragma once
#include <string>

#include <glm/glm.hpp>

class UiImage;

// What a button's image shows in one of its states: a sprite of the interface atlas (empty for a plain
// rounded face) and the tint it is drawn in. The menu swaps these for its selected and normal buttons.
struct SpriteLook {
    std::string sprite;
    glm::vec4 color{1.0f};

    void ApplyTo(UiImage* image) const;
};
