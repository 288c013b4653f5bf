/*
 * Derives world values by walking up the parent chain on every read, with nothing cached, and
 * turns world values back into local ones in the setters. Points go through the full matrices,
 * while rotation and scale are each combined on their own along the chain. A world setter
 * therefore fits only the parent's pose at the time of the call: when the parent moves later, the
 * child moves with it.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    // The last factor acts first: a point is scaled, then rotated, then moved, so localScale never
    // stretches localPosition.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const Transform* p = parent();
    return p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    // Needs a matrix that can be inverted, so no scale on the chain may be zero.
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    // World is parent times local, so the parent's inverse goes on the left. Normalizing keeps
    // rounding errors from building up over repeated sets.
    localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

glm::quat Transform::Euler(const glm::vec3& degrees) {
    // Applied as Z, then X, then Y, the usual order for yaw/pitch/roll of a vehicle.
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

namespace {
float WrapDegrees(float d) {
    // fmod keeps the sign, so -90 stays -90 and then becomes 270, while 725 becomes 5.
    d = std::fmod(d, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

glm::vec3 ToEuler(const glm::quat& q) {
    // Inverse of Euler(): yaw (Y), pitch (X), roll (Z).
    glm::mat3 m = glm::mat3_cast(q);
    // glm indexes column first; in the matrix that Euler() builds, this element is minus the sine
    // of the pitch. The clamp keeps rounding from pushing asin out of its range.
    float sx = -m[2][1];
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Pitched straight up or down, yaw and roll turn about the same line, so yaw takes the
        // whole turn and roll is zero: Euler(90, 30, 10) reads back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}
}  // namespace

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = Euler(degrees);
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // A product per axis that ignores rotations between the levels, so it is only approximate for
    // a turned child of an unevenly scaled parent.
    return p ? p->lossyScale() * localScale : localScale;
}

void Transform::SetForward(const glm::vec3& direction) {
    SetRotation(LookRotation(direction));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const glm::vec3& offset, Space space) {
    // A Self offset is turned but not scaled, so its length stays in world units under a scaled
    // parent.
    SetPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat delta = Euler(eulerDegrees);
    if (space == Space::Self) {
        // A delta on the right turns about the object's own axes; on the left, as below, about the
        // world's.
        localRotation = glm::normalize(localRotation * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    // The axis may have any length but zero.
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

glm::quat Transform::LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    float len = glm::length(direction);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = direction / len;
    glm::vec3 u = up;
    // With up along the view line there is no sideways direction to build from. Looking straight
    // down with +Y up, f.y is -1, so +Z stands in.
    if (std::abs(glm::dot(glm::normalize(u), f)) > 0.9999f) {
        u = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    }
    return glm::quatLookAtRH(f, u);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    SetRotation(LookRotation(target - position(), worldUp));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}
