/*
 * Answers ray and sphere queries against the Bullet world without stepping it. Each query checks
 * its input, then hands Bullet a collector that sieves twice: needsCollision judges a whole object
 * by its tag before any exact test, and addSingleResult judges the very collider that was met. The
 * query functions then turn what was collected into plain results; where there can be several,
 * they sort them and drop repeats, so the order does not depend on how Bullet walks its world.
 */
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"

namespace {
// Beyond this a ray loses precision in single floats; no game world is that large.
constexpr float kLongestRay = 1.0e5f;

const ProxyTag* TagOf(const btCollisionObject* object) {
    return static_cast<const ProxyTag*>(object->getUserPointer());
}

// What every query asks of a candidate: on a wanted layer, a trigger only when triggers are wanted,
// and taking part right now (a hook may have hidden it since the last step).
struct QueryFilter {
    uint32_t layerMask;
    bool includeTriggers;

    // A first sieve on the whole object, whose layer bits are tested together. Passing it is not
    // enough: Accepts still checks the single collider that was met.
    bool MayHit(const ProxyTag* tag) const {
        if (!tag || tag->placeholder || (tag->layerBits & layerMask) == 0) return false;
        return includeTriggers || !tag->trigger;
    }
    bool Accepts(const ColliderEntry* entry) const {
        if (!entry || !entry->takesPart || !entry->collider->takesPart()) return false;
        // Valid has to come first, since shifting by a layer outside the mask's width is
        // undefined. With a mask of binary 101, layer 2 passes and layer 1 does not.
        if (!LayerMatrix::Valid(entry->layer) || (layerMask >> entry->layer & 1u) == 0) return false;
        return includeTriggers || !entry->trigger;
    }
};

struct Ray {
    btVector3 from, to;
    float length = 0.0f;
};

// Fails on a zero or non-finite direction, a non-finite origin or a distance that is not positive.
// Direction need not be unit length: from the origin, (0, 0, 2) with distance 5 ends at (0, 0, 5).
bool MakeRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, Ray& ray) {
    float size = glm::length(direction);
    // The negated comparisons also turn away NaN, which fails every ordering test. An infinite
    // maxDistance passes and is cut to kLongestRay below.
    if (!(size > 1e-12f) || !std::isfinite(size) || !(maxDistance > 0.0f)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    ray.length = std::min(maxDistance, kLongestRay);
    ray.from = ToBullet(origin);
    ray.to = ToBullet(origin + direction / size * ray.length);
    return true;
}

// Collects ray hits that pass the filter: the nearest only, or every one.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const Ray& ray, QueryFilter filter, bool all) : ray_(ray), filter_(filter), all_(all) {
        // The precise convex test: the default one can be off by millimetres on boxes.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.MayHit(TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }

    // Bullet looks no further along the ray than the returned fraction. A rejected hit therefore
    // returns the old value, so that it does not hide what lies behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_collisionObject;
        // Bullet names the part of a compound shape in the triangle index of its shape info.
        int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* entry = TagOf(object)->ColliderAt(part);
        if (!filter_.Accepts(entry)) return m_closestHitFraction;
        if (!all_ && result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;

        RaycastHit hit;
        float fraction = result.m_hitFraction;
        hit.point = ToGlm(ray_.from.lerp(ray_.to, fraction));
        // A normal in the object's own space only needs turning, so the basis is applied without
        // the position.
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.normal = ToGlm(normal.safeNormalize());
        // Fractions run from 0 to 1 along the ray: 0.25 on a ray of length 20 is a distance of 5.
        hit.distance = fraction * ray_.length;
        hit.collider = entry->collider;
        if (all_) {
            hits.push_back({hit, entry->id});
            return m_closestHitFraction;  // keep looking
        }
        m_closestHitFraction = fraction;
        m_collisionObject = object;
        // Replaces the earlier hit, so in nearest-only mode the list holds one at most.
        hits.assign(1, {hit, entry->id});
        return fraction;
    }

    struct Found {
        RaycastHit hit;
        uint64_t id;
    };
    std::vector<Found> hits;

private:
    Ray ray_;
    QueryFilter filter_;
    bool all_;
};

// Gathers the colliders a probe object overlaps. Bullet reports contact points, not colliders, so
// one collider can land in the list several times; OverlapSphere removes the repeats.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject* probe, QueryFilter filter) : probe_(probe), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != probe_ && filter_.MayHit(TagOf(object));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        // A positive distance means the surfaces are only near each other; exactly zero still
        // counts as an overlap.
        if (point.getDistance() > 0.0f) return 0.0f;
        // The probe can arrive on either side, so the other side and its part index are chosen to
        // match.
        bool probeFirst = first->getCollisionObject() == probe_;
        const btCollisionObjectWrapper* other = probeFirst ? second : first;
        int part = probeFirst ? secondIndex : firstIndex;
        // With no index on the contact itself, the wrapper's own index names the part.
        if (part < 0) part = other->m_index;
        ColliderEntry* entry = TagOf(other->getCollisionObject())->ColliderAt(part);
        if (filter_.Accepts(entry)) found.push_back(entry);
        return 0.0f;
    }

    std::vector<ColliderEntry*> found;

private:
    const btCollisionObject* probe_;
    QueryFilter filter_;
};
}  // namespace

// `hit` may be null when only the yes or no matters, and it is left untouched on a miss.
bool BulletScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                          RaycastHit* hit, uint32_t layerMask, bool includeTriggers) const {
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, ray)) return false;
    RayCollector collector(ray, QueryFilter{layerMask, includeTriggers}, false);
    world_->rayTest(ray.from, ray.to, collector);
    if (collector.hits.empty()) return false;
    if (hit) *hit = collector.hits.front().hit;
    return true;
}

std::vector<RaycastHit> BulletScene::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, uint32_t layerMask,
                                                bool includeTriggers) const {
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, ray)) return {};
    RayCollector collector(ray, QueryFilter{layerMask, includeTriggers}, true);
    world_->rayTest(ray.from, ray.to, collector);
    auto& found = collector.hits;
    // Nearest first, and a collider met several times (a mesh entered and left) only where first met.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        // Equal distances fall back to the id, which keeps the order the same from call to call.
        return x.hit.distance != y.hit.distance ? x.hit.distance < y.hit.distance : x.id < y.id;
    });
    std::vector<RaycastHit> hits;
    std::vector<uint64_t> seen;
    for (const auto& f : found) {
        // The list is sorted by now, so the first sighting of an id is its nearest. Id 4 at 2 and
        // 6 with id 9 at 3 gives 4 at 2, then 9 at 3.
        if (std::find(seen.begin(), seen.end(), f.id) != seen.end()) continue;
        seen.push_back(f.id);
        hits.push_back(f.hit);
    }
    return hits;
}

std::vector<Collider*> BulletScene::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                  bool includeTriggers) const {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) return {};
    // A radius of zero is allowed and becomes a tiny sphere, close to a point test. The probe
    // keeps a bare pointer to this sphere, so the sphere must outlive the test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapCollector collector(&probe, QueryFilter{layerMask, includeTriggers});
    world_->contactTest(&probe, collector);
    auto& found = collector.found;
    // Sorting by id puts repeats side by side, which std::unique needs, and fixes the order of the
    // result.
    std::sort(found.begin(), found.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    for (ColliderEntry* entry : found)
        colliders.push_back(entry->collider);
    return colliders;
}
