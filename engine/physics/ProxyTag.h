#pragma once
#include <cstdint>

struct BodyEntry;
struct ColliderEntry;

// Hung on every Bullet object as its user pointer: who it stands for and what it may touch.
struct ProxyTag {
    ColliderEntry* collider = nullptr;  // a standalone collider (static, or a trigger riding a body)
    BodyEntry* body = nullptr;          // the body it is or rides on
    uint64_t bodyId = 0;                // 0 for static colliders
    uint32_t layerBits = 0;             // bit per layer of what it carries
    uint32_t acceptMask = 0;            // layers it may touch
    bool trigger = false;
    bool placeholder = false;  // a body with no solid collider yet: never touches anything

    // The collider a contact or hit on this object is about; `part` is the index of the part of a
    // body's shape. Null when it cannot be told.
    ColliderEntry* ColliderAt(int part) const;

    // Two static colliders never meet, nor does a body with its own parts, nor ignored layers.
    static bool MayTouch(const ProxyTag& a, const ProxyTag& b) {
        if (a.placeholder || b.placeholder) return false;
        if (a.bodyId == 0 && b.bodyId == 0) return false;
        if (a.bodyId == b.bodyId) return false;
        return (a.layerBits & b.acceptMask) != 0 && (b.layerBits & a.acceptMask) != 0;
    }
};
