/*
 * Drives a BulletScene through fixed steps and answers queries from it. FixedStep prepares and
 * simulates the scene, writes the bodies back, then passes the contacts through the tracker to the
 * dispatcher, in that order. The layer matrix lives here and the scene reads it, so a changed pair
 * is followed by a call to LayersChanged.
 */
#include "engine/physics/PhysicsWorld.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsEventDispatcher.h"

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<BulletScene>(layers_)) {}

// Defined here because unique_ptr needs the complete BulletScene to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return Runtime::Current().Get<PhysicsWorld>();
}

void PhysicsWorld::Register(Collider* collider) {
    scene_->Add(collider);
}

void PhysicsWorld::Register(Rigidbody* body) {
    scene_->Add(body);
}

void PhysicsWorld::FixedStep(float dt) {
    // Gravity is handed over anew each step, so SetGravity counts from the next step on.
    scene_->PrepareStep(dt, gravity_);
    scene_->Simulate(dt);
    // Comes before the hooks, so they see the transforms this step produced.
    scene_->WriteBack();
    // Counted before the hooks run: a hook in the first step reads 1.
    ++stepCount_;

    // Emptied but kept as a member, so its storage is reused from step to step.
    touching_.clear();
    scene_->GatherContacts(touching_);
    // The notices are settled before any hook runs; hooks then change the world freely.
    std::vector<PhysicsEvent> events;
    // The tracker has already stored this step's pairs when the hooks run, so what a hook changes
    // shows in the tracking at the next step.
    tracker_.Update(touching_, events);
    PhysicsEventDispatcher::Deliver(events);
}

void PhysicsWorld::SceneUnloaded() {
    scene_->DropDestroyed();
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // LayerMatrix::Set would drop a bad layer silently; checking here gets it logged.
    if (!LayerMatrix::Valid(layerA) || !LayerMatrix::Valid(layerB)) {
        Log::Error("physics", "IgnoreLayerCollision(" + std::to_string(layerA) + ", " +
                                  std::to_string(layerB) + "): layers are 0 to 31");
        return;
    }
    // A pair already in the wanted state returns early and spares the scene an update: layers
    // collide at first, so ignore = false on a fresh pair does nothing.
    if (layers_.Collides(layerA, layerB) == !ignore) return;
    layers_.Set(layerA, layerB, !ignore);
    scene_->LayersChanged();
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit, uint32_t layerMask, bool includeTriggers) {
    // Lets colliders registered since the last step join, so one that has just woken can be hit.
    scene_->SyncForQuery();
    return scene_->Raycast(origin, direction, maxDistance, hit, layerMask, includeTriggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 bool includeTriggers) {
    scene_->SyncForQuery();
    return scene_->RaycastAll(origin, direction, maxDistance, layerMask, includeTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   bool includeTriggers) {
    scene_->SyncForQuery();
    return scene_->OverlapSphere(center, radius, layerMask, includeTriggers);
}

void PhysicsWorld::SyncTransforms() {
    scene_->SyncTransforms();
}

size_t PhysicsWorld::colliderCount() const {
    return scene_->colliderCount();
}

size_t PhysicsWorld::bodyCount() const {
    return scene_->bodyCount();
}
