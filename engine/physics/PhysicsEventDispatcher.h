#pragma once
#include <vector>

#include "engine/physics/PhysicsEvent.h"

// Hands a step's notices to the components of both sides, each hook inside the engine's error
// boundary. Works from the list it is given, and checks each receiver just before its call, so hooks
// may hide, destroy, move or add objects (colliders included) while it runs.
class PhysicsEventDispatcher {
public:
    static void Deliver(const std::vector<PhysicsEvent>& events);

private:
    static void DeliverSide(const PhysicsEvent& event, const Ref<Collider>& self,
                            const Ref<Rigidbody>& selfBody, const Ref<Collider>& other,
                            const Ref<Rigidbody>& otherBody, float normalSign);
};
