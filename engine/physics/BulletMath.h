#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Pose.h"

// Conversions between the game's maths and Bullet's, for the physics sources that include Bullet.
class btQuaternion;
class btTransform;
class btVector3;

btVector3 ToBullet(const glm::vec3& v);
btQuaternion ToBullet(const glm::quat& q);
btTransform ToBullet(const Pose& pose);
glm::vec3 ToGlm(const btVector3& v);
glm::quat ToGlm(const btQuaternion& q);
Pose ToPose(const btTransform& transform);
