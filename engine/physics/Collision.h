#pragma once
#include <glm/glm.hpp>

class Collider;
class GameObject;
class Rigidbody;

// What OnCollisionEnter receives: the other side of a contact that has just begun. The pointers are
// valid for the duration of the hook; keep a Ref to hold on to any of them.
struct Collision {
    // The other's rigid body object when it has one, else the other collider's own object.
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null when the other side is static
    glm::vec3 point{0.0f};           // world position of the deepest contact
    glm::vec3 normal{0.0f};          // unit, pointing from the other towards the receiver
    // The other's velocity minus the receiver's at the contact, as they were just before they met.
    glm::vec3 relativeVelocity{0.0f};
};
