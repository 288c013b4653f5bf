#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Rigidbody;

// Flies the plane (or helicopter) on its object. Inputs come from the game's levers and the pilot's
// stick; readouts feed the HUD and the missions; the tuning comes from each plane's data, so every
// constant is a public field, with defaults for a light trainer.
//
// Integration: the plane is an ordinary dynamic Rigidbody. Each physics step (FixedUpdate, just before
// the world steps) the controller reads the body's velocity and spin, works out thrust, lift, drag,
// ground contact and the pilot's rotation rates, and writes the new linear and angular velocity back; the
// physics world then adds gravity, moves the body and resolves contacts, so collisions, crashes and
// checkpoint triggers happen exactly as for any body. A kinematic body (a hidden plane) is left alone,
// and so is every body once the controller is switched off (SetEnabled(false)): gravity takes it.
// Everything depends only on the inputs and the fixed step, so a replay flies the same path.
//
// The wheels are short rays: while the ground under the plane is within wheelHeight of its pivot the
// wheels carry its weight, keep it from sliding sideways, roll with groundFriction and brake with
// brakePower; the body's own collider should sit higher than the wheels so it only touches on a crash.
class FlightController : public Behaviour {
public:
    // --- inputs, written every frame by the game and the pilot's controls
    float throttle = 0.0f;    // 0..1, the throttle lever
    float pitchInput = 0.0f;  // -1..1, positive raises the nose
    float rollInput = 0.0f;   // -1..1, positive rolls right (right wing down)
    float yawInput = 0.0f;    // -1..1, positive turns the nose right
    float brake = 0.0f;       // 0..1, the brake lever
    // Take pitch, roll and yaw from FlightInputAxes each step instead of the fields above.
    bool useFlightInputAxes = false;

    // --- tuning
    float maximumEnginePower = 8.0f;  // thrust at full throttle, m/s² (whatever the mass)
    float pitchEffect = 40.0f;        // pitch rate at full stick, degrees per second
    float rollEffect = 90.0f;         // roll rate at full stick, degrees per second
    float yawEffect = 20.0f;          // yaw rate at full rudder, degrees per second
    float liftCoefficient = 0.016f;   // lift acceleration per (m/s)² of forward speed
    float maximumLoad = 1.6f;         // lift never exceeds this many times the weight (at least 1)
    float dragCoefficient = 0.0026f;  // drag acceleration per (m/s)² of airspeed; sets the top speed
    float stallSpeed = 18.0f;         // m/s: slower than this, the wings stop flying and the nose drops
    float stallPitchRate = 35.0f;     // degrees per second the nose drops at in a full stall
    float maxSpeed = 120.0f;          // m/s, a hard limit on airspeed
    float aerodynamicEffect =
        2.5f;                      // per second: how quickly the flight path swings to where the nose points
    float maxTurnRate = 60.0f;     // degrees per second of heading change a bank can give
    float autoRollLevel = 0.6f;    // per second: with the stick centred, bank returns toward level
    float autoPitchLevel = 0.0f;   // per second: with the stick centred, pitch returns toward level
    float angularResponse = 6.0f;  // per second: how quickly rotation follows the stick
    float turbulenceIntensity = 0.0f;  // size of the shake, degrees
    float turbulenceSpeed = 0.0f;      // how fast the shake varies, per second; the shake grows with both

    // --- attitude handling, for a thumb on a phone: the stick asks for a bank and a climb or dive angle
    // instead of a rotation rate; a centred stick rolls the wings level and brings the nose to the
    // horizon; a bank turns the plane by itself with the altitude held. Off, the stick gives rates.
    bool attitudeHandling = false;
    float maxBankAngle = 60.0f;        // degrees of bank at full stick
    float maxClimbAngle = 35.0f;       // degrees nose up at full stick
    float maxDiveAngle = 45.0f;        // degrees nose down at full stick
    float attitudeResponse = 2.5f;     // per second: how quickly bank and pitch close on what is asked
    float bankTurnRate = 40.0f;        // degrees per second of heading at full bank (at most maxTurnRate)
    bool hasCeiling = false;           // climbs are eased off under ceilingElevation
    float ceilingElevation = 0.0f;     // metres of elevation (see elevation()) the nose is brought level at
    float ceilingBand = 120.0f;        // metres under the ceiling over which the climb is eased off
    float groundBand = 60.0f;          // metres over groundFloor over which a dive is eased out
    float groundFloor = 15.0f;         // metres above the ground below which the nose is held off it
    float approachSpeedFactor = 1.8f;  // slower than stallSpeed times this near the ground: an approach
    float approachDiveAngle = 10.0f;   // degrees nose down at full stick on an approach: a gentle glide
    // The ground ahead counts too: rising ground (a hill, a building) within this many seconds of flight
    // raises the lowest nose to what clears it by groundFloor, so level flight never runs into a slope.
    float terrainLookAhead = 2.0f;  // seconds; 0 looks only straight down

    // --- ground
    float wheelHeight = 1.0f;            // metres from the pivot down to the bottom of the wheels
    float suspensionStiffness = 200.0f;  // per second squared
    float suspensionDamping = 28.0f;     // per second
    float groundFriction = 0.4f;         // rolling resistance, m/s²
    float brakePower = 6.0f;             // deceleration at full brake, m/s²
    float groundSteering = 30.0f;        // degrees per second of nose-wheel steering at full roll or yaw
    float rotationSpeed = 0.0f;  // m/s at which the nose can lift off the runway; 0: just above stallSpeed
    uint32_t groundLayers = 0xFFFFFFFFu;  // what the altitude ray and the wheels stand on
    float altitudeRange = 10000.0f;       // metres the altitude ray reaches; past that, altitude is elevation

    // --- helicopter
    bool isHelicopter = false;         // hovers and climbs on throttle, never stalls, turns with roll and yaw
    float hoverThrottle = 0.5f;        // throttle at which the rotor holds the weight
    float helicopterTurnRate = 60.0f;  // degrees per second of heading change at full roll or yaw
    float helicopterTilt = 15.0f;      // degrees the body leans toward where it flies
    float climbRate = 8.0f;            // m/s of climb at full throttle (and of sink at none)
    float verticalDamping = 1.5f;      // per second: how quickly climb and sink settle to their rate
    float hoverDamping = 0.5f;         // per second: a helicopter with the stick centred slows to a hover

    // --- readouts, refreshed every physics step and every frame
    float altitude() const { return altitude_; }  // metres above the ground below (0 on the wheels)
    // Metres of the wheels above the world's level zero, whatever the ground below: steady over hills,
    // valleys and the sea, so a height readout or a ceiling does not jump with the ground's shape.
    float elevation() const { return elevation_; }
    float forwardSpeed() const { return forwardSpeed_; }  // m/s along the nose, never negative
    float rollAngle() const { return rollAngle_; }        // degrees, positive banked right, 0 level
    float pitchAngle() const { return pitchAngle_; }      // degrees, positive nose up
    bool isGrounded() const { return grounded_; }
    bool isStalling() const { return stalling_; }
    // With attitude handling, the steepest climb and dive (negative) the stick may ask for right now,
    // in degrees: what full stick gives after the ceiling, the ground and the speed have had their say.
    struct PitchRange {
        float climb;
        float dive;
    };
    PitchRange pitchRange() const;
    // Zeroes forward speed and altitude until the next measurement (a cut-scene hides the plane).
    void ClearReadouts();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    struct Step;

    Rigidbody* Body();
    void Measure(const Rigidbody& body);
    void ReadPilot();
    void FlyPlane(Step& step) const;
    void FlyHelicopter(Step& step) const;
    void RollOnWheels(Step& step) const;
    glm::vec3 Shake(const Step& step) const;
    void AttitudeRates(float speed, float& pitchRate, float& rollRate) const;
    void LookAhead(const Rigidbody& body);

    Ref<Rigidbody> body_;
    bool missingBodyLogged_ = false;
    float altitude_ = 0.0f;
    float elevation_ = 0.0f;
    float groundDistance_ = -1.0f;  // from the pivot to the ground below, -1 when out of range
    float terrainClimb_ = -90.0f;   // degrees of climb that clears the ground ahead by groundFloor
    float forwardSpeed_ = 0.0f;
    float rollAngle_ = 0.0f;
    float pitchAngle_ = 0.0f;
    bool grounded_ = false;
    bool stalling_ = false;
    double flightTime_ = 0.0;    // fixed-step time flown: the turbulence clock
    glm::vec3 shakeSpin_{0.0f};  // the shake added to the spin last step
};
