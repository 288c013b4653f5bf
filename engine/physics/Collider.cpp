/*
 * Ties a collider to its game object: whether it takes part, which rigid body it belongs to, and
 * its registration with the physics world on Awake.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

bool Collider::takesPart() const {
    return enabled_ && IsAlive() && gameObject()->activeInHierarchy();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!canJoinRigidbody()) return nullptr;
    return gameObject()->GetComponentInParent<Rigidbody>();
}

void Collider::Awake() {
    Runtime::Current().Get<PhysicsWorld>().Register(this);
}
