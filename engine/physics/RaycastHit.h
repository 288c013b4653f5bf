#pragma once
#include <glm/glm.hpp>

class Collider;

// One hit of a ray: where it struck, the surface normal there, how far along the ray, and what.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};
