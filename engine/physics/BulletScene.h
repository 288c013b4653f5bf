#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/BodyEntry.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/ContactPair.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;
class Collider;
class Rigidbody;

// The Bullet side of the physics world: one entry per collider and rigid body, brought up to date
// from the components and transforms before each step and written back after it.
class BulletScene {
public:
    explicit BulletScene(const LayerMatrix& layers);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void Add(Collider* collider);
    void Add(Rigidbody* body);

    // Before a step: everything from the components and transforms, forces and velocities included.
    void PrepareStep(float dt, const glm::vec3& gravity);
    void Simulate(float dt);
    // After a step: dynamic bodies to their transforms, velocities to the components.
    void WriteBack();
    void GatherContacts(std::vector<ContactPair>& out) const;

    // Shapes and poses from the transforms, without stepping or touching velocities.
    void SyncTransforms();
    // What a query needs: newcomers in and the destroyed out.
    void SyncForQuery();
    void DropDestroyed();
    void LayersChanged() { layersChanged_ = true; }

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                 uint32_t layerMask, bool includeTriggers) const;
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       uint32_t layerMask, bool includeTriggers) const;
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                         bool includeTriggers) const;

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

private:
    void Sync(bool stepping, float dt, const glm::vec3& gravity);
    bool AdoptNewcomers();
    void SyncCollider(ColliderEntry& entry);
    BodyEntry* OwnerOf(ColliderEntry& entry);
    void Join(ColliderEntry& entry, ColliderEntry::Role role, BodyEntry* owner, const PhysicsPose& pose);
    void Leave(ColliderEntry& entry);
    void PlaceStandalone(ColliderEntry& entry, const PhysicsPose& pose);
    void RebuildParts(BodyEntry& body);
    void ApplyKindAndMass(BodyEntry& body);
    void AddBodyToWorld(BodyEntry& body);
    void RemoveBodyFromWorld(BodyEntry& body);
    void SyncBodyPose(BodyEntry& body, bool stepping);
    void SyncBodyMotion(BodyEntry& body, float dt, const glm::vec3& gravity);
    PhysicsPose WorldPose(const Collider& collider, const glm::vec3& offset) const;
    PhysicsPose PoseInBody(const Collider& collider, const glm::vec3& offset, const BodyEntry& body) const;
    ColliderEntry* Resolve(const ProxyTag& tag, int part) const;
    glm::vec3 VelocityAt(const ColliderEntry& entry, const glm::vec3& point) const;

    const LayerMatrix& layers_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // in the order they joined
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::unordered_map<const Rigidbody*, BodyEntry*> bodyOf_;
    std::vector<Ref<Collider>> newColliders_;
    std::vector<Ref<Rigidbody>> newBodies_;
    uint64_t nextId_ = 1;
    uint64_t bodiesVersion_ = 0;  // changes whenever a body comes, goes, shows or hides
    bool layersChanged_ = false;
    std::vector<std::unique_ptr<BulletShape>> retiredShapes_;  // kept until bodies drop them
};
