#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsPose.h"

// Conversions between the game's maths and Bullet's, for the physics sources that include Bullet.
class btQuaternion;
class btTransform;
class btVector3;

btVector3 ToBullet(const glm::vec3& v);
btQuaternion ToBullet(const glm::quat& q);
btTransform ToBullet(const PhysicsPose& pose);
glm::vec3 ToGlm(const btVector3& v);
glm::quat ToGlm(const btQuaternion& q);
PhysicsPose ToPose(const btTransform& transform);
