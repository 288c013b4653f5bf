#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/physics/ContactPair.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsEvent.h"
#include "engine/physics/RaycastHit.h"

class BulletScene;
class Collider;
class Rigidbody;

// The physics of one runtime (Runtime::Get<PhysicsWorld>()), backed by Bullet. Each fixed step:
// bodies and colliders are brought up to date from their transforms (moved by code: teleported;
// kinematic: followed), the simulation advances by exactly the step, dynamic bodies are written
// back to their transforms, then trigger and collision hooks are sent.
class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the running runtime, made on first use.
    static PhysicsWorld& Current();

    void FixedStep(float dt) override;
    void SceneUnloaded() override;

    // Colliders and bodies sign themselves in when they wake; they join at the next step or query.
    void Register(Collider* collider);
    void Register(Rigidbody* body);

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity) { gravity_ = gravity; }
    const LayerMatrix& layers() const { return layers_; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                 uint32_t layerMask, bool includeTriggers);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       uint32_t layerMask, bool includeTriggers);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                         bool includeTriggers);
    void SyncTransforms();

    int stepCount() const { return stepCount_; }
    size_t colliderCount() const;
    size_t bodyCount() const;

private:
    LayerMatrix layers_;  // before the scene, which reads it
    std::unique_ptr<BulletScene> scene_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    ContactTracker tracker_;
    std::vector<ContactPair> touching_;
    int stepCount_ = 0;
};
