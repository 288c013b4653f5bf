/*
 * Mirrors the game's colliders and rigid bodies into a Bullet world and carries the results back.
 * Added components wait in lists until a sync adopts them as entries; the sync then brings
 * activity, shapes, poses and, when stepping, velocities up to date. A solid collider on a body
 * becomes a part of that body's compound shape, while static colliders and a body's triggers get
 * collision objects of their own. A step runs as PrepareStep, Simulate, WriteBack: the next sync
 * compares the components with what WriteBack stored to tell the game's changes from the
 * simulation's.
 */
#include "engine/physics/BulletScene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {
// The smallest mass given to a dynamic body. Pushes are scaled by the inverse mass, which needs a
// floor above zero.
constexpr float kMinMass = 1e-4f;
constexpr float kSleepSpeed = 0.05f;         // below this (and turning slower) a body may fall asleep
constexpr float kPlaceholderRadius = 0.05f;  // stands in for a body without solid colliders
constexpr int kEveryGroup = -1;              // Bullet's group masks stay open; LayerFilter decides
constexpr int kContactPoolSize = 256;        // touching pairs held in Bullet's pools

// Relies on the user pointer being set to a ProxyTag before an object is added to the world, as
// Join and RebuildParts do.
const ProxyTag* TagOf(const void* clientObject) {
    return static_cast<const ProxyTag*>(
        static_cast<const btCollisionObject*>(clientObject)->getUserPointer());
}

// The broadphase asks this before Bullet looks at a pair at all.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ProxyTag* a = TagOf(p0->m_clientObject);
        const ProxyTag* b = TagOf(p1->m_clientObject);
        // An object without a tag pairs with nothing.
        return a && b && ProxyTag::MayTouch(*a, *b);
    }
};

// Layer 3 gives 8. An invalid layer gives no bits rather than an undefined shift.
uint32_t LayerBit(int layer) {
    return LayerMatrix::Valid(layer) ? 1u << layer : 0u;
}

// Gives 0 for a frozen axis and 1 for a free one, ready to multiply a velocity or to serve as
// Bullet's factor.
glm::vec3 FreeAxes(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return glm::vec3(HasAll(set, x) ? 0.0f : 1.0f, HasAll(set, y) ? 0.0f : 1.0f,
                     HasAll(set, z) ? 0.0f : 1.0f);
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const PhysicsPose& pose) {
    const glm::quat& q = pose.rotation;
    return Finite(pose.position) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           std::isfinite(q.w);
}
}  // namespace

BulletScene::BulletScene(const LayerMatrix& layers) : layers_(layers) {
    // Bullet sets aside room for 4,096 touching pairs (4 MiB) up front. A flight has far fewer, and past
    // the pool Bullet takes memory for more as it needs them.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
    // Each part is built on the ones before it, and Bullet keeps plain pointers to them, so the
    // scene must own them for as long as the world exists.
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    filter_ = std::make_unique<LayerFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static colliders are kept asleep and their bounds are refreshed only when they move.
    world_->setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() {
    // Bullet's world still looks at its objects while it closes, so they leave it first.
    for (auto& c : colliders_)
        if (c->object) world_->removeCollisionObject(c->object.get());
    for (auto& b : bodies_)
        RemoveBodyFromWorld(*b);
}

// The collider is only noted here. The Ref comes back empty if it is destroyed before the next
// sync, and AdoptNewcomers then skips it.
void BulletScene::Add(Collider* collider) {
    newColliders_.emplace_back(collider);
}

void BulletScene::Add(Rigidbody* body) {
    newBodies_.emplace_back(body);
}

bool BulletScene::AdoptNewcomers() {
    bool any = false;
    for (const Ref<Rigidbody>& ref : newBodies_) {
        Rigidbody* rb = ref.get();
        // A body added twice keeps its first entry, since bodyOf_ must map a component to a single
        // entry.
        if (!rb || bodyOf_.count(rb)) continue;
        auto entry = std::make_unique<BodyEntry>();
        entry->rigidbody = rb;
        // The shared life record can still be asked through alive() once the component itself is
        // gone and the raw pointer dangles.
        entry->life = rb->Life();
        entry->id = nextId_++;
        entry->placeholder = std::make_unique<btSphereShape>(kPlaceholderRadius);
        bodyOf_[rb] = entry.get();
        bodies_.push_back(std::move(entry));
        // A new version makes the owners cached by OwnerOf stale, so colliders can find this body.
        ++bodiesVersion_;
        any = true;
    }
    newBodies_.clear();
    for (const Ref<Collider>& ref : newColliders_) {
        Collider* collider = ref.get();
        if (!collider) continue;
        auto entry = std::make_unique<ColliderEntry>();
        entry->collider = collider;
        entry->life = collider->Life();
        entry->id = nextId_++;
        colliders_.push_back(std::move(entry));
        any = true;
    }
    newColliders_.clear();
    return any;
}

void BulletScene::DropDestroyed() {
    // Leaving takes the raw pointer out of the owner's lists before the entry is freed. Colliders
    // go first, so the lists walked below hold live entries only.
    for (auto& c : colliders_)
        if (!c->alive()) Leave(*c);
    std::erase_if(colliders_, [](const std::unique_ptr<ColliderEntry>& c) { return !c->alive(); });
    for (auto& b : bodies_) {
        if (b->alive()) continue;
        // Colliders that outlive their body carry on as static ones.
        for (ColliderEntry* c : std::vector<ColliderEntry*>(b->solids))
            Leave(*c);
        // Like the solids, the riders are walked in a copy, because Leave erases from the body's
        // own list.
        for (ColliderEntry* c : std::vector<ColliderEntry*>(b->riders))
            Leave(*c);
        RemoveBodyFromWorld(*b);
        // The destroyed component's address serves only as a key here and is not dereferenced.
        bodyOf_.erase(b->rigidbody);
        ++bodiesVersion_;
    }
    std::erase_if(bodies_, [](const std::unique_ptr<BodyEntry>& b) { return !b->alive(); });
}

// ---------------------------------------------------------------- bringing Bullet up to date

void BulletScene::PrepareStep(float dt, const glm::vec3& gravity) {
    Sync(true, dt, gravity);
    world_->setGravity(ToBullet(gravity));
}

// No time passes here: requested moves, pushes and velocity writes stay pending until a stepping
// sync takes them.
void BulletScene::SyncTransforms() {
    Sync(false, 0.0f, glm::vec3(0.0f));
}

// A query pays for a full sync only when newcomers wait. Otherwise, transforms changed since the
// last sync are seen only after SyncTransforms or the next PrepareStep.
void BulletScene::SyncForQuery() {
    DropDestroyed();
    if (!newColliders_.empty() || !newBodies_.empty()) SyncTransforms();
}

// The order matters: body activity and requested moves settle first, because a collider's owner
// and pose depend on them, and bodies are rebuilt last, from the parts the colliders have just
// joined or left.
void BulletScene::Sync(bool stepping, float dt, const glm::vec3& gravity) {
    DropDestroyed();
    AdoptNewcomers();
    if (layersChanged_) {
        // Everything joins again with the new matrix, which also drops pairs it now forbids.
        for (auto& c : colliders_)
            Leave(*c);
        // Leaving set the roles to None, so SyncCollider finds a difference below and joins each
        // collider that still takes part.
        layersChanged_ = false;
    }

    for (auto& b : bodies_) {
        Rigidbody* rb = b->rigidbody;
        bool active = rb->gameObject()->activeInHierarchy();
        if (active != b->active) {
            b->active = active;
            // Colliders cache their owner, and a hidden body cannot be one, so showing or hiding a
            // body must void those caches.
            ++bodiesVersion_;
            if (!active) RemoveBodyFromWorld(*b);
        }
        if (!active || !stepping) continue;
        // Moves asked for by MovePosition and MoveRotation land now, before colliders follow.
        if (rb->hasMovePosition_) rb->transform().SetPosition(rb->movePosition_);
        if (rb->hasMoveRotation_) rb->transform().SetRotation(rb->moveRotation_);
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    }

    for (auto& c : colliders_)
        SyncCollider(*c);

    for (auto& b : bodies_) {
        if (!b->active) continue;
        // RebuildParts adds the body to the world itself. The second branch serves a body that
        // comes back with its parts unchanged.
        if (b->partsChanged || !b->body)
            RebuildParts(*b);
        else if (!b->inWorld)
            AddBodyToWorld(*b);
        SyncBodyPose(*b, stepping);
        if (stepping) SyncBodyMotion(*b, dt, gravity);
    }
    // Changed bodies that are active have new compounds by now, so no shape in the world still
    // uses the retired parts.
    retiredShapes_.clear();
}

// The cached owner is reused while the object keeps its direct parent and no body has been
// adopted, dropped, shown or hidden since. Otherwise the attached body is looked up again.
BodyEntry* BulletScene::OwnerOf(ColliderEntry& entry) {
    GameObject* parent = entry.collider->gameObject()->parent();
    if (entry.ownerCacheVersion == bodiesVersion_ && entry.ownerCacheParent == parent)
        return entry.ownerCache;
    BodyEntry* owner = nullptr;
    if (Rigidbody* rb = entry.collider->attachedRigidbody()) {
        auto it = bodyOf_.find(rb);
        // A hidden or unknown body counts as no owner, and a collider that takes part without an
        // owner becomes static.
        if (it != bodyOf_.end() && it->second->active && it->second->alive()) owner = it->second;
    }
    entry.ownerCache = owner;
    entry.ownerCacheParent = parent;
    entry.ownerCacheVersion = bodiesVersion_;
    return owner;
}

// Works out what the collider should be now and compares it with the entry. A change of shape,
// scale, role, owner, trigger switch or layer makes it leave and join again; a change of pose
// alone is applied in place.
void BulletScene::SyncCollider(ColliderEntry& entry) {
    Collider* collider = entry.collider;
    ColliderShape shape;
    bool takesPart = collider->takesPart();
    if (takesPart) {
        shape = collider->Shape();
        takesPart = shape.kind != ColliderShape::Kind::None;
    }
    if (!takesPart) {
        Leave(entry);
        entry.takesPart = false;
        return;
    }

    BodyEntry* owner = OwnerOf(entry);
    using Role = ColliderEntry::Role;
    // On a body, a trigger rides along and a solid collider becomes a part. Without a body both
    // are static.
    Role role = owner ? (collider->isTrigger ? Role::Rider : Role::Solid) : Role::Static;
    glm::vec3 offset = collider->center + shape.origin;
    // A solid's pose is relative to its body and the other roles' poses are in world space, so
    // entry.pose can only be read together with the role.
    PhysicsPose pose =
        role == Role::Solid ? PoseInBody(*collider, offset, *owner) : WorldPose(*collider, offset);
    glm::vec3 scale = glm::abs(collider->transform().lossyScale());
    if (!Finite(pose) || !Finite(scale)) {
        // A transform gone wrong somewhere in the game must not reach Bullet's trees.
        Leave(entry);
        entry.takesPart = false;
        return;
    }
    int layer = collider->gameObject()->layer;
    // A null bullet also counts as a reshape, so a shape that could not be made is tried again at
    // the next sync.
    bool reshape = !entry.bullet || !(shape == entry.shape) || scale != entry.scale;

    if (reshape || role != entry.role || owner != entry.body || collider->isTrigger != entry.trigger ||
        layer != entry.layer) {
        Leave(entry);
        if (reshape) {
            // The old shape may still be a part of its body's shape until the body is rebuilt.
            if (entry.bullet) retiredShapes_.push_back(std::move(entry.bullet));
            entry.shape = shape;
            entry.scale = scale;
            entry.bullet = BulletShape::Make(shape, scale);
        }
        entry.takesPart = entry.bullet != nullptr;
        if (!entry.takesPart) return;
        entry.trigger = collider->isTrigger;
        entry.layer = layer;
        Join(entry, role, owner, pose);
        return;
    }

    entry.takesPart = true;
    // This also ends the work for a solid whose body moves, because its pose within the body stays
    // the same.
    if (pose == entry.pose) return;
    if (role != Role::Solid) {
        PlaceStandalone(entry, pose);
        return;
    }
    // A part that moves on its body (a turning propeller) is moved in place.
    entry.pose = pose;
    // partIndex fits the compound only while the part list is unchanged. When a rebuild is due, it
    // takes the new pose from the entry instead.
    if (!owner->partsChanged && owner->compound && entry.partIndex >= 0)
        owner->compound->updateChildTransform(entry.partIndex, ToBullet(pose), true);
    else
        owner->partsChanged = true;
}

// Expects an entry that has left, with its Bullet shape made and its trigger switch and layer
// already stored, since the tag is built from them.
void BulletScene::Join(ColliderEntry& entry, ColliderEntry::Role role, BodyEntry* owner,
                       const PhysicsPose& pose) {
    using Role = ColliderEntry::Role;
    entry.role = role;
    entry.body = owner;
    entry.pose = pose;
    entry.tag = ProxyTag{};
    entry.tag.layerBits = LayerBit(entry.layer);
    entry.tag.acceptMask = layers_.Row(entry.layer);
    entry.tag.trigger = entry.trigger;

    // A solid gets no collision object of its own: RebuildParts adds its shape and layers to the
    // body.
    if (role == Role::Solid) {
        owner->solids.push_back(&entry);
        owner->partsChanged = true;
        return;
    }

    entry.tag.collider = &entry;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(entry.bullet->shape());
    int flags =
        role == Role::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    // Overlaps with a trigger are still detected, but the solver does not push the objects apart.
    if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // The entry sits behind a unique_ptr, so the tag's address stays the same while colliders_
    // grows.
    object->setUserPointer(&entry.tag);
    if (role == Role::Rider) {
        entry.tag.body = owner;
        entry.tag.bodyId = owner->id;
        owner->riders.push_back(&entry);
    }
    object->setWorldTransform(ToBullet(entry.pose));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    world_->addCollisionObject(object.get(), kEveryGroup, kEveryGroup);
    // Asleep, a static collider costs nothing per step; riders move every step.
    object->forceActivationState(role == Role::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    entry.object = std::move(object);
}

// Undoes Join without touching the collider component, so it also works for a destroyed one. An
// entry that has not joined has no object and the role None, and passes through unchanged. The
// Bullet shape stays in the entry for a later Join.
void BulletScene::Leave(ColliderEntry& entry) {
    using Role = ColliderEntry::Role;
    if (entry.object) {
        world_->removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
    if (entry.role == Role::Rider) std::erase(entry.body->riders, &entry);
    if (entry.role == Role::Solid) {
        std::erase(entry.body->solids, &entry);
        // The compound still lists this part until RebuildParts replaces it.
        entry.body->partsChanged = true;
    }
    entry.role = Role::None;
    entry.body = nullptr;
    entry.partIndex = -1;
}

void BulletScene::PlaceStandalone(ColliderEntry& entry, const PhysicsPose& pose) {
    entry.pose = pose;
    entry.object->setWorldTransform(ToBullet(pose));
    // The world no longer refreshes the bounds of sleeping objects by itself, so without this call
    // a moved static collider would still be found at its old place.
    world_->updateSingleAabb(entry.object.get());
}

PhysicsPose BulletScene::WorldPose(const Collider& collider, const glm::vec3& offset) const {
    const Transform& t = collider.transform();
    PhysicsPose pose;
    pose.rotation = t.rotation();
    pose.position = offset == glm::vec3(0.0f) ? t.position() : t.TransformPoint(offset);
    return pose;
}

PhysicsPose BulletScene::PoseInBody(const Collider& collider, const glm::vec3& offset,
                                    const BodyEntry& body) const {
    // Composed from the local transforms up to the body, so that it only changes when a part really
    // moves on its body, not with the rounding of the body's own motion.
    const GameObject* bodyObject = body.rigidbody->gameObject();
    PhysicsPose pose;
    pose.position = offset;
    // Climbs from the collider to the body, applying scale, rotation and translation at each
    // level. A collider on the body's own object skips the loop and keeps its plain offset.
    for (const GameObject* o = collider.gameObject(); o && o != bodyObject; o = o->parent()) {
        const Transform& t = o->transform;
        pose.position = t.localPosition + t.localRotation * (t.localScale * pose.position);
        pose.rotation = t.localRotation * pose.rotation;
    }
    // Bullet's body has no scale, so the body's scale goes into the offset: a child at (0, 0, -2)
    // on a body scaled by 2 ends at (0, 0, -4).
    pose.position *= bodyObject->transform.lossyScale();
    return pose;
}

// ---------------------------------------------------------------- bodies

void BulletScene::RebuildParts(BodyEntry& body) {
    // The contacts and bounds Bullet holds belong to the old shape, so the body leaves the world
    // before the shape changes and is added again at the end.
    RemoveBodyFromWorld(body);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
    uint32_t layerBits = 0, acceptMask = 0;
    for (size_t i = 0; i < body.solids.size(); ++i) {
        ColliderEntry* part = body.solids[i];
        compound->addChildShape(ToBullet(part->pose), part->bullet->shape());
        part->partIndex = static_cast<int>(i);
        // The parts share the body's one tag, which therefore holds the union of their layers:
        // parts on valid layers 2 and 5 give 4 and 32, together 36.
        layerBits |= LayerBit(part->layer);
        acceptMask |= layers_.Row(part->layer);
    }
    body.tag = ProxyTag{};
    body.tag.body = &body;
    body.tag.bodyId = body.id;
    body.tag.layerBits = layerBits;
    body.tag.acceptMask = acceptMask;
    body.tag.placeholder = body.solids.empty();

    // A Bullet body needs a shape, so one without solids gets the small sphere, and the tag marks
    // it as a placeholder.
    btCollisionShape* shape = body.solids.empty() ? body.placeholder.get() : compound.get();
    if (!body.body) {
        // The zero mass serves construction only; ApplyKindAndMass sets the real values below.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        info.m_linearSleepingThreshold = kSleepSpeed;
        info.m_angularSleepingThreshold = kSleepSpeed;
        body.body = std::make_unique<btRigidBody>(info);
        body.body->setUserPointer(&body.tag);
        body.kinematic = body.rigidbody->isKinematic;
    } else {
        body.body->setCollisionShape(shape);
    }
    // The old compound is freed here, after the body has been switched to the new shape.
    body.compound = std::move(compound);
    body.partsChanged = false;
    ApplyKindAndMass(body);
    AddBodyToWorld(body);
}

void BulletScene::ApplyKindAndMass(BodyEntry& body) {
    Rigidbody* rb = body.rigidbody;
    btRigidBody* b = body.body.get();
    body.kinematic = rb->isKinematic;
    // The component's own value is kept, not the raised one, so a mass below the minimum does not
    // look like a change at every step.
    body.mass = rb->mass;
    float mass = rb->mass;
    // Written as a negation so that NaN is caught as well.
    if (!(mass >= kMinMass)) {
        if (!body.massWarned)
            Log::Error("physics", "rigid body on '" + rb->gameObject()->name + "' has mass " +
                                      std::to_string(mass) +
                                      ", which must be above zero; it moves as if it weighed " +
                                      std::to_string(kMinMass));
        body.massWarned = true;
        mass = kMinMass;
    }
    int flags = b->getCollisionFlags();
    if (body.kinematic) {
        b->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // In Bullet zero mass means immovable, so contacts cannot push a kinematic body.
        b->setMassProps(0.0f, btVector3(0, 0, 0));
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        // Inertia depends on the shape as well as the mass, so RebuildParts sets the shape before
        // it calls this.
        b->getCollisionShape()->calculateLocalInertia(mass, inertia);
        b->setMassProps(mass, inertia);
        b->forceActivationState(ACTIVE_TAG);
    }
    b->updateInertiaTensor();
}

void BulletScene::AddBodyToWorld(BodyEntry& body) {
    if (body.inWorld) return;
    // It joins where its transform is now, and a kinematic one does not take the jump for speed.
    Transform& t = body.rigidbody->transform();
    PhysicsPose now{t.position(), t.rotation()};
    // A transform that is not finite is passed over, and the body joins at the pose stored last.
    if (Finite(now)) body.pose = now;
    btTransform x = ToBullet(body.pose);
    body.body->setWorldTransform(x);
    body.body->setInterpolationWorldTransform(x);
    world_->addRigidBody(body.body.get(), kEveryGroup, kEveryGroup);
    body.inWorld = true;
}

void BulletScene::RemoveBodyFromWorld(BodyEntry& body) {
    if (!body.inWorld) return;
    world_->removeRigidBody(body.body.get());
    body.inWorld = false;
}

// body.pose holds the last pose exchanged with the transform, so a difference means that code
// moved the object.
void BulletScene::SyncBodyPose(BodyEntry& body, bool stepping) {
    Transform& t = body.rigidbody->transform();
    PhysicsPose now{t.position(), t.rotation()};
    if (now == body.pose || !Finite(now)) return;  // a broken transform leaves the body where it was
    // Moved by code: a dynamic body is placed there, a kinematic one travels there in this step.
    body.pose = now;
    btRigidBody* b = body.body.get();
    btTransform x = ToBullet(now);
    b->setWorldTransform(x);
    // For a kinematic body the interpolation transform stays behind, and Bullet takes its velocity
    // from the gap: 0.5 units in a step of 0.02 s make 25 units per second. A dynamic body gets
    // both transforms, so the jump adds no speed.
    if (!body.kinematic) {
        b->setInterpolationWorldTransform(x);
        b->activate(true);
    }
    // During a step Bullet refreshes the bounds of active bodies itself; outside one, queries need
    // it done here.
    if (!stepping) world_->updateSingleAabb(b);
}

// Folds the game's velocity writes, queued pushes, drag and constraints into one velocity just
// before the step, then empties the queue.
void BulletScene::SyncBodyMotion(BodyEntry& body, float dt, const glm::vec3& gravity) {
    Rigidbody* rb = body.rigidbody;
    btRigidBody* b = body.body.get();
    if (rb->isKinematic != body.kinematic) {
        // Bullet sorts bodies into static and moving ones as they are added, so a change of kind
        // is made while the body is outside the world.
        RemoveBodyFromWorld(body);
        ApplyKindAndMass(body);
        AddBodyToWorld(body);
    } else if (rb->mass != body.mass) {
        ApplyKindAndMass(body);
    }

    using C = RigidbodyConstraints;
    glm::vec3 linearFree =
        FreeAxes(rb->constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
    glm::vec3 angularFree =
        FreeAxes(rb->constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    // The factors keep the solver from adding speed on frozen axes. Speed already there is removed
    // further down, where v and w are multiplied by the same vectors.
    b->setLinearFactor(ToBullet(linearFree));
    b->setAngularFactor(ToBullet(angularFree));
    if (rb->useGravity) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(ToBullet(gravity));
    } else {
        // The world hands its gravity to active bodies that lack this flag, so setting the body's
        // own gravity to zero would not last without it.
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }

    if (!body.kinematic) {
        glm::vec3 v = ToGlm(b->getLinearVelocity());
        glm::vec3 w = ToGlm(b->getAngularVelocity());
        // Only a velocity write or a push sets this, so an undisturbed body can stay asleep.
        bool wake = false;
        // A velocity the game wrote since the last step replaces the simulated one.
        if (rb->velocity != body.velocity && Finite(rb->velocity)) v = rb->velocity, wake = true;
        if (rb->angularVelocity != body.angularVelocity && Finite(rb->angularVelocity))
            w = rb->angularVelocity, wake = true;
        if (rb->hasPendingPush_) {
            float inverseMass = 1.0f / std::max(rb->mass, kMinMass);
            // Forces act over dt and impulses at once: with mass 2 and dt 0.02, a force of 10 adds
            // 0.1 to the speed and an impulse of 10 adds 5.
            v += (rb->pendingForce_ * inverseMass + rb->pendingAcceleration_) * dt +
                 rb->pendingImpulse_ * inverseMass + rb->pendingVelocity_;
            // The inverse inertia in world axes plays the part of the inverse mass, so the same
            // torque turns a body differently about different axes.
            btVector3 spin = b->getInvInertiaTensorWorld() *
                             ToBullet(rb->pendingTorque_ * dt + rb->pendingAngularImpulse_);
            w += ToGlm(spin) + rb->pendingAngularAcceleration_ * dt + rb->pendingAngularVelocity_;
            wake = true;
        }
        // Dividing keeps the factor between 0 and 1, so strong drag slows a body but cannot
        // reverse it: drag 100 at dt 0.02 leaves a third of the speed.
        v *= 1.0f / (1.0f + std::max(rb->drag, 0.0f) * dt);
        w *= 1.0f / (1.0f + std::max(rb->angularDrag, 0.0f) * dt);
        v *= linearFree;
        w *= angularFree;
        // A sum that overflowed or took in a broken push stops the body instead of spreading
        // through the solver.
        if (!Finite(v)) v = glm::vec3(0.0f);
        if (!Finite(w)) w = glm::vec3(0.0f);
        b->setLinearVelocity(ToBullet(v));
        b->setAngularVelocity(ToBullet(w));
        body.stepVelocity = v;
        body.stepAngularVelocity = w;
        if (wake) b->activate(true);
        // This comes after the wake-up above, so a sleep request wins over a push made before the
        // same step.
        if (rb->sleepRequest_ == Rigidbody::SleepRequest::Sleep) b->setActivationState(ISLAND_SLEEPING);
        if (rb->sleepRequest_ == Rigidbody::SleepRequest::Wake) b->activate(true);
    }
    // Requests and pushes are cleared for kinematic bodies too, or old ones would take effect when
    // the body turns dynamic.
    rb->sleepRequest_ = Rigidbody::SleepRequest::None;
    rb->pendingForce_ = rb->pendingAcceleration_ = rb->pendingImpulse_ = rb->pendingVelocity_ =
        glm::vec3(0.0f);
    rb->pendingTorque_ = rb->pendingAngularAcceleration_ = rb->pendingAngularImpulse_ =
        rb->pendingAngularVelocity_ = glm::vec3(0.0f);
    rb->hasPendingPush_ = false;
}

// ---------------------------------------------------------------- the step

void BulletScene::Simulate(float dt) {
    // One step of exactly dt: no substeps, no interpolation.
    world_->stepSimulation(dt, 0, dt);
}

void BulletScene::WriteBack() {
    for (auto& entry : bodies_) {
        BodyEntry& body = *entry;
        if (!body.active || !body.inWorld) continue;
        Rigidbody* rb = body.rigidbody;
        btRigidBody* b = body.body.get();
        // A kinematic body's transform belongs to the game, so only its velocity is read back.
        if (!body.kinematic) {
            PhysicsPose simulated = ToPose(b->getWorldTransform());
            Transform& t = rb->transform();
            t.SetPosition(simulated.position);
            t.SetRotation(simulated.rotation);
            // Read back, so that rounding through a parent does not look like a move by code.
            body.pose = PhysicsPose{t.position(), t.rotation()};
        }
        // Component and entry get the same value, so a difference at the next stepping sync means
        // the game wrote a new velocity.
        rb->velocity = body.velocity = ToGlm(b->getLinearVelocity());
        rb->angularVelocity = body.angularVelocity = ToGlm(b->getAngularVelocity());
        rb->sleeping_ = b->getActivationState() == ISLAND_SLEEPING;
        // Riders are separate objects that Bullet does not move with the body, so they are brought
        // to its new pose here.
        for (ColliderEntry* rider : body.riders) {
            PhysicsPose world = WorldPose(*rider->collider, rider->collider->center + rider->shape.origin);
            if (world != rider->pose) PlaceStandalone(*rider, world);
        }
    }
}
