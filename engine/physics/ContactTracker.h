#pragma once
#include <vector>

#include "engine/physics/ContactPair.h"
#include "engine/physics/PhysicsEvent.h"

// Remembers which collider pairs touched after the last step and turns this step's touching pairs
// into enter, stay and exit notices. A pair whose collider stopped taking part (disabled, hidden,
// destroyed) is forgotten without an exit, so taking part again enters anew.
class ContactTracker {
public:
    // `touching` may list a pair several times (one per contact); it is sorted in place.
    void Update(std::vector<ContactPair>& touching, std::vector<PhysicsEvent>& events);
    void Clear() { previous_.clear(); }
    size_t trackedCount() const { return previous_.size(); }

private:
    struct Tracked {
        uint64_t idA, idB;
        bool trigger;
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
    };
    std::vector<Tracked> previous_;  // sorted by (idA, idB)
    std::vector<Tracked> current_;   // reused between steps
};
