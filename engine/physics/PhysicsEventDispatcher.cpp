/*
 * Sends each event to the side of a, then to the side of b, by calling DeliverSide twice with the
 * roles swapped. DeliverSide builds the contact as its receiver sees it, then calls the hook on
 * the components of the collider's object and of its body's object. Hooks can change the world
 * under the loop, so the Refs are tested again before each call.
 */
#include "engine/physics/PhysicsEventDispatcher.h"

#include "engine/core/ErrorBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

namespace {
const char* HookName(PhysicsEvent::Kind kind) {
    switch (kind) {
        case PhysicsEvent::Kind::TriggerEnter:
            return "OnTriggerEnter";
        case PhysicsEvent::Kind::TriggerStay:
            return "OnTriggerStay";
        case PhysicsEvent::Kind::TriggerExit:
            return "OnTriggerExit";
        case PhysicsEvent::Kind::CollisionEnter:
            return "OnCollisionEnter";
    }
    return "?";
}

// The trigger hooks get just the other collider; `collision` is read for CollisionEnter alone.
void Call(Component* c, const PhysicsEvent& event, Collider* other, const Collision& collision) {
    switch (event.kind) {
        case PhysicsEvent::Kind::TriggerEnter:
            c->OnTriggerEnter(other);
            break;
        case PhysicsEvent::Kind::TriggerStay:
            c->OnTriggerStay(other);
            break;
        case PhysicsEvent::Kind::TriggerExit:
            c->OnTriggerExit(other);
            break;
        case PhysicsEvent::Kind::CollisionEnter:
            c->OnCollisionEnter(collision);
            break;
    }
}

// Components of one object, taken before any of them runs.
std::vector<Ref<Component>> Receivers(GameObject* object) {
    // A hook may add or remove components, which could break a walk over the live list. This copy
    // stays intact, and its Refs show which components have died.
    std::vector<Ref<Component>> out;
    out.reserve(object->components().size());
    for (auto& c : object->components())
        if (c->IsAlive() && c->awoken()) out.emplace_back(c.get());
    return out;
}
}  // namespace

void PhysicsEventDispatcher::Deliver(const std::vector<PhysicsEvent>& events) {
    for (const PhysicsEvent& e : events) {
        // The stored normal points from b towards a, which is right for a as receiver; b needs it
        // reversed, hence the -1 below.
        DeliverSide(e, e.a, e.bodyA, e.b, e.bodyB, 1.0f);
        DeliverSide(e, e.b, e.bodyB, e.a, e.bodyA, -1.0f);
    }
}

void PhysicsEventDispatcher::DeliverSide(const PhysicsEvent& event, const Ref<Collider>& self,
                                         const Ref<Rigidbody>& selfBody, const Ref<Collider>& other,
                                         const Ref<Rigidbody>& otherBody, float normalSign) {
    // An earlier hook may have switched either side off or destroyed it.
    if (!self || !self->takesPart() || !other) return;

    Collision collision;
    // For trigger events the struct keeps its defaults, as no trigger hook receives it.
    if (event.kind == PhysicsEvent::Kind::CollisionEnter) {
        collision.collider = other.get();
        collision.rigidbody = otherBody.get();
        collision.gameObject = otherBody ? otherBody->gameObject() : other->gameObject();
        collision.point = event.point;
        collision.normal = event.normal * normalSign;
        bool selfIsA = normalSign > 0.0f;
        // If a falls at (0, -5, 0) onto a resting b, a is told (0, 5, 0) and b is told (0, -5, 0).
        collision.relativeVelocity =
            selfIsA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    }

    GameObject* objects[2] = {self->gameObject(), nullptr};
    // A collider on the body's own object leaves the second slot null, or its components would get
    // the hook twice.
    if (selfBody && selfBody->gameObject() != objects[0]) objects[1] = selfBody->gameObject();
    const char* hook = HookName(event.kind);
    for (GameObject* object : objects) {
        if (!object) continue;
        for (const Ref<Component>& receiver : Receivers(object)) {
            // A hook called earlier in this loop may have destroyed this component or hidden its
            // object.
            if (!receiver || !receiver->gameObject()->activeInHierarchy()) continue;
            // Once the receiving collider stops taking part, the rest of its side is dropped. The
            // other collider only has to exist, so switching it off does not cut this side short.
            if (!self || !self->takesPart() || !other) return;
            Component* c = receiver.get();
            // The engine's error boundary, with the hook's name spelled out only when it fails: stays
            // run every step.
            try {
                // An exception ends this one call; the remaining receivers still get theirs.
                Call(c, event, other.get(), collision);
            } catch (...) {
                ErrorBoundary::Report(c->TypeName() + "." + hook + " on '" + object->name + "'",
                                      std::current_exception());
            }
        }
    }
}
