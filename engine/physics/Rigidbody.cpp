/*
 * Collects what game code asks of a body between physics steps; nothing here moves the body
 * itself. Pushes add up in one accumulator per mode, while pose targets and sleep requests keep
 * just the latest call. Awake registers the body with the current runtime's PhysicsWorld.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingVelocity_ += force;
            break;
    }
    // Set even for a zero vector; it says that a push was asked for, not that the sum is nonzero.
    hasPendingPush_ = true;
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            pendingAngularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocity_ += torque;
            break;
    }
    hasPendingPush_ = true;
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    moveRotation_ = rotation;
    hasMoveRotation_ = true;
}

void Rigidbody::Sleep() {
    sleepRequest_ = SleepRequest::Sleep;
    // Changed at once, so IsSleeping reflects the request before the next step.
    sleeping_ = true;
}

void Rigidbody::WakeUp() {
    sleepRequest_ = SleepRequest::Wake;
    sleeping_ = false;
}

void Rigidbody::Awake() {
    Runtime::Current().Get<PhysicsWorld>().Register(this);
}
