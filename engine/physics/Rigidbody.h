#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

// Makes its object and the colliders on it and below it one body that the physics step moves.
// A dynamic body is moved by gravity, forces and contacts, and the step writes its pose back to the
// transform; setting the transform by code teleports it (keeping its velocity). A kinematic body
// follows its transform and pushes dynamic bodies without being pushed.
//
// The fields are read at every physics step, so they can be set at any time: velocities in world
// units per second (angular in radians per second, both written back after each step); a drag d
// divides the speed by (1 + d * step) at each step, so a drag of 1 loses about 63% a second.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    float drag = 0.0f;
    float angularDrag = 0.05f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // Applied at the next physics step; ignored for kinematic bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves to the pose at the next physics step: a kinematic body travels there (with the velocity
    // that takes), a dynamic one is placed there.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return sleeping_; }

    void Awake() final;

private:
    friend class BulletScene;

    // Velocity changes asked for since the last step, split by whether they scale with the step time
    // or the mass.
    glm::vec3 pendingForce_{0.0f}, pendingAcceleration_{0.0f}, pendingImpulse_{0.0f}, pendingVelocity_{0.0f};
    glm::vec3 pendingTorque_{0.0f}, pendingAngularAcceleration_{0.0f}, pendingAngularImpulse_{0.0f},
        pendingAngularVelocity_{0.0f};
    bool hasPendingPush_ = false;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    glm::vec3 movePosition_{0.0f};
    glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    enum class SleepRequest : uint8_t { None, Sleep, Wake } sleepRequest_ = SleepRequest::None;
    bool sleeping_ = false;
};
