#pragma once

// How Rigidbody::AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,           // newtons, spread over the step and divided by the mass
    Acceleration,    // metres per second squared over the step, whatever the mass
    Impulse,         // newton seconds at once, divided by the mass
    VelocityChange,  // metres per second at once, whatever the mass
};
