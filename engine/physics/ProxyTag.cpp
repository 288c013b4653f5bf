/*
 * Names the collider behind a hit: a standalone one directly, otherwise the body's solid at that
 * part index.
 */
#include "engine/physics/ProxyTag.h"

#include "engine/physics/BodyEntry.h"

ColliderEntry* ProxyTag::ColliderAt(int part) const {
    if (collider) return collider;
    if (!body) return nullptr;
    const auto& solids = body->solids;
    if (part >= 0 && static_cast<size_t>(part) < solids.size()) return solids[static_cast<size_t>(part)];
    // With one solid even an out-of-range part is unambiguous.
    return solids.size() == 1 ? solids.front() : nullptr;
}
