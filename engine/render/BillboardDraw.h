#pragma once
#include <glm/glm.hpp>

// A particle: a square facing the camera.
enum class BillboardShape {
    SoftDisc,  // a round sprite fading to its edge: smoke, fire, sparkles
    Disc,      // a hard-edged round dot
    Square,
};

enum class BillboardBlend {
    Alpha,     // smoke, dust
    Additive,  // fire, glows
};

struct BillboardDraw {
    glm::vec3 position{0.0f};
    float size = 1.0f;  // world units, edge to edge
    glm::vec4 color{1.0f};
    float rotationRadians = 0.0f;  // around the line of sight
    BillboardShape shape = BillboardShape::SoftDisc;
    BillboardBlend blend = BillboardBlend::Alpha;
};
