#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"

class Collider;

// The game's way into the physics world of the running runtime: queries, layers and gravity.
// Queries find colliders made since the last physics step at once, and the others where that step
// left them (Physics::SyncTransforms brings ones moved by code up to date first); disabled
// colliders and hidden objects are never found.
class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest collider the ray meets within maxDistance on a layer of layerMask (bit n for layer
    // n). `direction` need not be of unit length; a zero one finds nothing.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        RaycastHit* hit = nullptr, uint32_t layerMask = AllLayers,
                        bool includeTriggers = false);
    // Every collider the ray meets, nearest first, once each.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = Infinity, uint32_t layerMask = AllLayers,
                                              bool includeTriggers = false);
    // Colliders overlapping the ball, in the order they woke.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                uint32_t layerMask = AllLayers, bool includeTriggers = false);

    // Layers 0 to 31; pairs of ignored layers neither touch nor trigger, and a pair touching when
    // it becomes ignored exits.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Default (0, -9.81, 0).
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);

    static void SyncTransforms();
};
