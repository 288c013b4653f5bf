/*
 * Forwards static calls to the PhysicsWorld of the running runtime. The world is looked up on each
 * call and no state is kept here, so a change of runtime takes effect with the next call.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                      uint32_t layerMask, bool includeTriggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, hit, layerMask, includeTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, uint32_t layerMask, bool includeTriggers) {
    return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, includeTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                              bool includeTriggers) {
    return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, includeTriggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Passes the flag on as it is; the world turns it into the matrix's opposite sense, where a
    // set bit means the layers collide.
    PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A layer outside 0 to 31 never collides, so a pair with one reads as ignored, though
    // IgnoreLayerCollision refuses to set it.
    return !PhysicsWorld::Current().layers().Collides(layerA, layerB);
}

glm::vec3 Physics::gravity() {
    return PhysicsWorld::Current().gravity();
}

void Physics::SetGravity(const glm::vec3& gravity) {
    PhysicsWorld::Current().SetGravity(gravity);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}
