/*
 * Converts vectors, quaternions and poses between glm and Bullet component by component, with no
 * change of axes or scale.
 */
#include "engine/physics/BulletMath.h"

#include <btBulletDynamicsCommon.h>

btVector3 ToBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

btQuaternion ToBullet(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

btTransform ToBullet(const PhysicsPose& pose) {
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}

glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

glm::quat ToGlm(const btQuaternion& q) {
    // glm's constructor takes w first, while Bullet's takes it last.
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

PhysicsPose ToPose(const btTransform& transform) {
    return PhysicsPose{ToGlm(transform.getOrigin()), ToGlm(transform.getRotation())};
}
