/*
 * Turns the contact manifolds Bullet holds after a step into ContactPair records, one per contact
 * point. GatherContacts reads the tag on each Bullet object, finds the collider behind each side
 * of a point and drops points that are too far apart, out of play or on layers that ignore each
 * other. VelocityAt then supplies both sides' speeds at the point.
 */
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {
// Solids count as touching a hair before they meet, so resting contact does not flicker; a
// trigger needs a real overlap.
constexpr float kSolidTouchDistance = 0.01f;
constexpr float kTriggerTouchDistance = 0.0f;

const ProxyTag* TagOf(const btCollisionObject* object) {
    return static_cast<const ProxyTag*>(object->getUserPointer());
}
}  // namespace

// Velocity of one point of a turning body: linear speed plus spin crossed with the offset from the
// body's origin. A spin of (0, 2, 0) at offset (3, 0, 0) adds (0, 0, -6). A collider with no body
// counts as still.
glm::vec3 BulletScene::VelocityAt(const ColliderEntry& entry, const glm::vec3& point) const {
    if (!entry.body || !entry.body->body) return glm::vec3(0.0f);
    const BodyEntry& body = *entry.body;
    const btRigidBody* b = body.body.get();
    // Dynamic bodies as they came into the step (the solver has already parted them); kinematic
    // ones with the speed their move gave them.
    glm::vec3 linear = body.kinematic ? ToGlm(b->getLinearVelocity()) : body.stepVelocity;
    glm::vec3 angular = body.kinematic ? ToGlm(b->getAngularVelocity()) : body.stepAngularVelocity;
    return linear + glm::cross(angular, point - ToGlm(b->getWorldTransform().getOrigin()));
}

void BulletScene::GatherContacts(std::vector<ContactPair>& out) const {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const ProxyTag* tag0 = TagOf(manifold->getBody0());
        const ProxyTag* tag1 = TagOf(manifold->getBody1());
        if (!tag0 || !tag1) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            const float distance = point.getDistance();
            // Distance is the gap between the surfaces, negative once they overlap.
            if (distance >= kSolidTouchDistance) continue;
            ColliderEntry* a = tag0->ColliderAt(point.m_index0);
            ColliderEntry* b = tag1->ColliderAt(point.m_index1);
            if (!a || !b || a == b || !a->takesPart || !b->takesPart) continue;
            const bool trigger = a->trigger || b->trigger;
            if (trigger && distance >= kTriggerTouchDistance) continue;
            if (!layers_.Collides(a->layer, b->layer)) continue;  // parts of a body on an ignored layer

            ContactPair pair;
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB);  // from b towards a
            // The lower id goes first, whichever order Bullet used. Ids 7 and 3 with normal (0, 1,
            // 0) become 3 and 7 with (0, -1, 0), still from b towards a.
            if (a->id > b->id) {
                std::swap(a, b);
                normal = -normal;
            }
            pair.idA = a->id;
            pair.idB = b->id;
            pair.a = a->collider;
            pair.b = b->collider;
            pair.bodyA = a->body ? a->body->rigidbody : nullptr;
            pair.bodyB = b->body ? b->body->rigidbody : nullptr;
            pair.trigger = trigger;
            // Negative for solids across a small gap: a distance of 0.005 gives -0.005.
            pair.depth = -distance;
            pair.point = (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
            pair.normal = normal;
            pair.velocityA = VelocityAt(*a, pair.point);
            pair.velocityB = VelocityAt(*b, pair.point);
            // Appended without clearing the list, so a pair touching at four points adds four
            // records.
            out.push_back(pair);
        }
    }
}
