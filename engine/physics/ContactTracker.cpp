/*
 * Turns one step's contacts into trigger enter, stay and exit events and collision enter events.
 * It merges two lists sorted by (idA, idB): the pairs touching now and those left by the last
 * Update, which the final swap hands over. A solid pair gives one event when it starts touching
 * and none while it lasts or when it ends.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <tuple>

namespace {
bool Before(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) {
    return std::tie(a1, b1) < std::tie(a2, b2);
}

bool BothTakePart(const Ref<Collider>& a, const Ref<Collider>& b) {
    return a && b && a->takesPart() && b->takesPart();
}

PhysicsEvent MakeEvent(PhysicsEvent::Kind kind, const ContactPair& pair) {
    PhysicsEvent e;
    e.kind = kind;
    e.a = pair.a;
    e.b = pair.b;
    e.bodyA = pair.bodyA;
    e.bodyB = pair.bodyB;
    e.point = pair.point;
    e.normal = pair.normal;
    e.velocityA = pair.velocityA;
    e.velocityB = pair.velocityB;
    return e;
}
}  // namespace

void ContactTracker::Update(std::vector<ContactPair>& touching, std::vector<PhysicsEvent>& events) {
    // One entry per pair, the deepest contact first so that it is the one kept.
    std::sort(touching.begin(), touching.end(), [](const ContactPair& x, const ContactPair& y) {
        if (x.idA != y.idA || x.idB != y.idB) return Before(x.idA, x.idB, y.idA, y.idB);
        return x.depth > y.depth;
    });
    touching.erase(std::unique(touching.begin(), touching.end(),
                               [](const ContactPair& x, const ContactPair& y) {
                                   return x.idA == y.idA && x.idB == y.idB;
                               }),
                   touching.end());

    current_.clear();
    size_t p = 0;
    auto exitOld = [&](const Tracked& old) {
        // The Refs are tested because either collider may have been destroyed since the step that
        // recorded it.
        if (!old.trigger || !BothTakePart(old.a, old.b)) return;
        PhysicsEvent e;
        e.kind = PhysicsEvent::Kind::TriggerExit;
        e.a = old.a;
        e.b = old.b;
        e.bodyA = old.bodyA;
        e.bodyB = old.bodyB;
        events.push_back(std::move(e));
    };
    for (const ContactPair& pair : touching) {
        // Old pairs that sort before this one no longer touch. With (1,2) and (1,5) before and
        // only (1,5) now, (1,2) exits and (1,5) is matched.
        while (p < previous_.size() && Before(previous_[p].idA, previous_[p].idB, pair.idA, pair.idB))
            exitOld(previous_[p++]);
        bool known = p < previous_.size() && previous_[p].idA == pair.idA && previous_[p].idB == pair.idB;
        // A collider that turned from solid to trigger (or back) starts a new pairing.
        bool continues = known && previous_[p].trigger == pair.trigger;
        // The old entry is passed even if its trigger flag changed, so such a pair gives a new
        // enter without an exit.
        if (known) ++p;
        if (pair.trigger)
            events.push_back(MakeEvent(
                continues ? PhysicsEvent::Kind::TriggerStay : PhysicsEvent::Kind::TriggerEnter, pair));
        else if (!continues)
            events.push_back(MakeEvent(PhysicsEvent::Kind::CollisionEnter, pair));
        // Solid pairs are remembered too, or each step of a lasting contact would report another
        // enter.
        current_.push_back({pair.idA, pair.idB, pair.trigger, pair.a, pair.b, pair.bodyA, pair.bodyB});
    }
    // What is left sorts after the last touching pair, so it has ended; when nothing touches, this
    // is the whole old list.
    while (p < previous_.size())
        exitOld(previous_[p++]);
    std::swap(previous_, current_);
}
