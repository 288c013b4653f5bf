#include "engine/flight/FlightController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightInputAxes.h"
#include "engine/flight/TurbulenceNoise.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {
const glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr float kGroundTolerance = 0.05f;  // metres of wheel travel still counted as touching
constexpr float kGroundNoseLimit = 15.0f;  // degrees the nose can rise before the tail strikes

float Clean(float value, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}
float Radians(float degrees) {
    return degrees * 0.017453292f;
}
// The share of a gap closed in one step of dt by a rate per second.
float Ease(float rate, float dt) {
    return 1.0f - std::exp(-std::max(rate, 0.0f) * dt);
}
glm::vec3 Flat(const glm::vec3& v) {
    return {v.x, 0.0f, v.z};
}
}  // namespace

// One physics step's working values.
struct FlightController::Step {
    float dt = 0.0f;
    float gravity = 0.0f;  // the pull on this body, m/s² (0 when it does not use gravity)
    glm::vec3 forward{0.0f}, up{0.0f}, right{0.0f};
    glm::vec3 velocity{0.0f};  // in: the body's; out: what it flies on with
    glm::vec3 spin{0.0f};      // out: the wanted angular velocity, radians per second
    float liftUp = 0.0f;       // vertical share of this step's lift, m/s², which unloads the wheels
};

void FlightController::Awake() {
    body_ = gameObject()->GetComponent<Rigidbody>();
}

void FlightController::OnEnable() {
    shakeSpin_ = glm::vec3(0.0f);
}

Rigidbody* FlightController::Body() {
    if (!body_) body_ = gameObject()->GetComponent<Rigidbody>();
    Rigidbody* body = body_.get();
    if (!body && !missingBodyLogged_) {
        Log::Error("flight",
                   "FlightController on '" + gameObject()->name + "' needs a Rigidbody on the same object");
        missingBodyLogged_ = true;
    }
    return body;
}

void FlightController::ClearReadouts() {
    forwardSpeed_ = 0.0f;
    altitude_ = 0.0f;
    elevation_ = 0.0f;
}

void FlightController::Update() {
    if (Rigidbody* body = Body()) Measure(*body);
}

void FlightController::Measure(const Rigidbody& body) {
    const Transform& t = transform();
    glm::vec3 forward = t.forward(), up = t.up(), right = t.right();
    forwardSpeed_ = std::max(0.0f, glm::dot(body.velocity, forward));
    pitchAngle_ = glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
    rollAngle_ = glm::degrees(std::atan2(-right.y, up.y));

    // The ground is the nearest solid collider straight below that is not part of this plane.
    glm::vec3 origin = t.position();
    groundDistance_ = -1.0f;
    for (const RaycastHit& hit : Physics::RaycastAll(origin, -kWorldUp, altitudeRange, groundLayers, false)) {
        if (hit.collider && hit.collider->attachedRigidbody() == &body) continue;
        groundDistance_ = hit.distance;
        break;
    }
    elevation_ = origin.y - wheelHeight;
    altitude_ = groundDistance_ >= 0.0f ? std::max(0.0f, groundDistance_ - wheelHeight) : elevation_;
    grounded_ = groundDistance_ >= 0.0f && groundDistance_ <= wheelHeight + kGroundTolerance;
    stalling_ = !isHelicopter && !grounded_ && forwardSpeed_ < stallSpeed;
}

void FlightController::LookAhead(const Rigidbody& body) {
    terrainClimb_ = -90.0f;
    if (!attitudeHandling || isHelicopter || grounded_ || terrainLookAhead <= 0.0f) return;
    const glm::vec3 origin = transform().position();
    glm::vec3 heading{body.velocity.x, 0.0f, body.velocity.z};
    const float groundSpeed = glm::length(heading);
    if (!(groundSpeed > 1.0f)) return;
    heading /= groundSpeed;
    // Straight down from well above the points the plane reaches in a third, two thirds and all of the
    // look-ahead: the ground's height there, hills and roofs included.
    constexpr int kSamples = 3;
    constexpr float kAbove = 1000.0f;
    for (int i = 1; i <= kSamples; ++i) {
        const float distance = groundSpeed * terrainLookAhead * static_cast<float>(i) / kSamples;
        glm::vec3 top = origin + heading * distance;
        top.y += kAbove;
        for (const RaycastHit& hit :
             Physics::RaycastAll(top, -kWorldUp, kAbove + altitudeRange, groundLayers, false)) {
            if (hit.collider && hit.collider->attachedRigidbody() == &body) continue;
            const float clearHeight = top.y - hit.distance + wheelHeight + groundFloor;
            terrainClimb_ =
                std::max(terrainClimb_, glm::degrees(std::atan2(clearHeight - origin.y, distance)));
            break;
        }
    }
}

void FlightController::ReadPilot() {
    if (!useFlightInputAxes) return;
    const FlightInputAxes& axes = FlightInputAxes::Current();
    pitchInput = axes.pitch();
    rollInput = axes.roll();
    yawInput = axes.yaw();
}

void FlightController::FixedUpdate() {
    Rigidbody* body = Body();
    if (!body) return;
    ReadPilot();
    Measure(*body);
    if (body->isKinematic) return;  // hidden or placed by code: nothing to fly
    LookAhead(*body);

    Step step;
    step.dt = Time::fixedDeltaTime;
    step.gravity = body->useGravity ? glm::length(Physics::gravity()) : 0.0f;
    const Transform& t = transform();
    step.forward = t.forward();
    step.up = t.up();
    step.right = t.right();
    step.velocity = body->velocity;
    if (!std::isfinite(step.velocity.x + step.velocity.y + step.velocity.z)) step.velocity = glm::vec3(0.0f);
    flightTime_ += step.dt;

    if (isHelicopter) {
        FlyHelicopter(step);
    } else {
        FlyPlane(step);
    }
    if (grounded_) RollOnWheels(step);

    float airspeed = glm::length(step.velocity);
    if (maxSpeed > 0.0f && airspeed > maxSpeed) step.velocity *= maxSpeed / airspeed;
    body->velocity = step.velocity;

    // The pilot's rotation builds up over a moment rather than jumping; the shake rides on top and is
    // taken off again next step, so it never accumulates.
    glm::vec3 spin = body->angularVelocity - shakeSpin_;
    if (!std::isfinite(spin.x + spin.y + spin.z)) spin = glm::vec3(0.0f);
    spin += (step.spin - spin) * Ease(angularResponse, step.dt);
    shakeSpin_ = Shake(step);
    body->angularVelocity = spin + shakeSpin_;
}

void FlightController::FlyPlane(Step& s) const {
    const float throttleNow = Clean(throttle, 0.0f, 1.0f);
    const float pitch = Clean(pitchInput, -1.0f, 1.0f);
    const float roll = Clean(rollInput, -1.0f, 1.0f);
    const float yaw = Clean(yawInput, -1.0f, 1.0f);
    glm::vec3& v = s.velocity;
    const float speed = std::max(0.0f, glm::dot(v, s.forward));
    const float stall = stallSpeed > 0.0f ? std::clamp(1.0f - speed / stallSpeed, 0.0f, 1.0f) : 0.0f;
    const bool airborne = !grounded_;

    // The flight path swings toward the nose as fast as the air over the wings allows.
    float airspeed = glm::length(v);
    if (airborne && airspeed > 0.5f && glm::dot(v, s.forward) > 0.0f) {
        float authority = stallSpeed > 0.0f ? std::min(1.0f, speed / stallSpeed) : 1.0f;
        glm::vec3 heading = glm::normalize(v);
        glm::vec3 turned = heading + (s.forward - heading) * Ease(aerodynamicEffect * authority, s.dt);
        if (glm::dot(turned, turned) > 1e-8f) v = glm::normalize(turned) * airspeed;
    }

    // Lift grows with the square of the speed, up to what holds the weight in the current bank (a
    // level turn at any bank the load limit allows); on the runway with the nose down the wing is at
    // rest and never quite carries the plane, so lift-off needs a pull.
    float bank = Radians(rollAngle_);
    float maxLoad = std::max(maximumLoad, 1.0f);
    // Asked-for banks are level turns: the wing may pull what the steepest one needs.
    if (attitudeHandling)
        maxLoad = std::max(maxLoad, 1.05f / std::max(std::cos(Radians(maxBankAngle)), 0.2f));
    float load = std::cos(bank) > 1.0f / maxLoad ? 1.0f / std::cos(bank) : maxLoad;
    if (!airborne && pitchAngle_ < 2.0f) load = 0.95f;
    float lift = std::min(liftCoefficient * speed * speed, s.gravity * std::max(load, 0.0f));
    glm::vec3 accel = s.up * lift;
    s.liftUp = lift * s.up.y;
    accel += s.forward * (throttleNow * maximumEnginePower);
    accel -= v * (dragCoefficient * glm::length(v));
    v += accel * s.dt;

    // Rotation rates the pilot asks for, in degrees per second; the controls soften as the wing slows.
    float authority = stallSpeed > 0.0f ? std::clamp(speed / stallSpeed, 0.15f, 1.0f) : 1.0f;
    float pitchRate = pitch * pitchEffect * authority;
    float rollRate = roll * rollEffect * authority;
    float yawRate = yaw * yawEffect * authority;
    if (std::abs(roll) < 0.05f) rollRate -= rollAngle_ * autoRollLevel;
    if (std::abs(pitch) < 0.05f) pitchRate -= pitchAngle_ * autoPitchLevel;
    const bool attitude = attitudeHandling && airborne;
    if (attitude) AttitudeRates(speed, pitchRate, rollRate);
    if (airborne && stall > 0.0f) {
        // A stalled wing lets the nose fall until it points well down and the plane gathers speed.
        float fade = std::clamp((pitchAngle_ + 60.0f) / 30.0f, 0.0f, 1.0f);
        pitchRate -= stallPitchRate * stall * fade;
    }
    // A bank turns the heading, as lift leaning into the turn swings the plane around.
    float turnRate = 0.0f;
    if (airborne && s.gravity > 0.0f) {
        float liftShare = std::min(1.0f, liftCoefficient * speed * speed / s.gravity);
        float turn =
            s.gravity * std::sin(bank) / std::max(std::cos(bank), 0.2f) / std::max(speed, stallSpeed);
        float limit = std::max(maxTurnRate, 0.0f);
        turnRate = std::clamp(glm::degrees(turn) * liftShare, -limit, limit);
        if (attitude) {
            // The heading follows the bank in proportion, so a turn is as quick as it looks.
            float full = std::min(std::max(bankTurnRate, 0.0f), limit);
            float share = std::clamp(rollAngle_ / std::max(maxBankAngle, 1.0f), -1.2f, 1.2f);
            turnRate = full * share * liftShare;
        }
    }
    // Attitude handling pitches about the horizon's axis, so a climb or dive asked for in a bank changes
    // the height, not the heading.
    glm::vec3 pitchAxis = s.right;
    if (attitude) {
        glm::vec3 level = glm::cross(s.forward, kWorldUp);
        if (glm::dot(level, level) > 1e-4f)
            pitchAxis = glm::normalize(level) * (glm::dot(level, s.right) < 0.0f ? -1.0f : 1.0f);
    }
    s.spin = pitchAxis * Radians(pitchRate) + s.forward * Radians(rollRate) - s.up * Radians(yawRate) -
             kWorldUp * Radians(turnRate);
}

FlightController::PitchRange FlightController::pitchRange() const {
    // The highest nose: eased level as the ceiling nears (and down past it), and as the speed falls
    // toward the stall.
    float climb = std::max(maxClimbAngle, 0.0f);
    if (hasCeiling) {
        float room = (ceilingElevation - elevation_) / std::max(ceilingBand, 1.0f);
        climb *= std::clamp(room, -0.3f, 1.0f);
    }
    if (stallSpeed > 0.0f) {
        float margin = (forwardSpeed_ - stallSpeed) / (0.5f * stallSpeed);
        if (climb > 0.0f) climb *= std::clamp(margin, 0.0f, 1.0f);
    }
    // The lowest: a dive is eased out over the ground, and right above it the nose is held a little up;
    // on an approach (slow, to land) the stick gives a gentle glide the pilot can put the wheels down on.
    float dive = -std::max(maxDiveAngle, 0.0f);
    const float height = altitude_ - groundFloor;
    const bool nearGround = height < std::max(groundBand, 1.0f);
    const bool approach = stallSpeed > 0.0f && forwardSpeed_ < stallSpeed * approachSpeedFactor;
    if (approach) {
        if (nearGround) dive = std::max(dive, -std::max(approachDiveAngle, 0.0f));
    } else {
        dive *= std::clamp(height / std::max(groundBand, 1.0f), 0.0f, 1.0f);
        if (height < 0.0f) dive = 5.0f * std::clamp(-height / std::max(groundFloor, 1.0f), 0.0f, 1.0f);
        // Rising ground ahead: at least the climb that clears it.
        if (terrainClimb_ > dive) dive = std::min(terrainClimb_, std::max(maxClimbAngle, 0.0f));
    }
    return {climb, dive};
}

void FlightController::AttitudeRates(float speed, float& pitchRate, float& rollRate) const {
    const float pitch = Clean(pitchInput, -1.0f, 1.0f);
    const float roll = Clean(rollInput, -1.0f, 1.0f);
    const float authority = stallSpeed > 0.0f ? std::clamp(speed / stallSpeed, 0.15f, 1.0f) : 1.0f;

    const PitchRange range = pitchRange();
    float wantPitch = pitch >= 0.0f ? pitch * std::max(range.climb, 0.0f) : -pitch * range.dive;
    wantPitch = std::max(wantPitch, range.dive);
    if (range.climb < 0.0f) wantPitch = std::min(wantPitch, range.climb);

    const float wantBank = roll * std::max(maxBankAngle, 0.0f);
    const float response = std::max(attitudeResponse, 0.0f);
    const float pitchLimit = std::max(pitchEffect, 0.0f) * authority;
    const float rollLimit = std::max(rollEffect, 0.0f) * authority;
    pitchRate = std::clamp((wantPitch - pitchAngle_) * response, -pitchLimit, pitchLimit);
    rollRate = std::clamp((wantBank - rollAngle_) * response, -rollLimit, rollLimit);
}

void FlightController::FlyHelicopter(Step& s) const {
    const float throttleNow = Clean(throttle, 0.0f, 1.0f);
    const float pitch = Clean(pitchInput, -1.0f, 1.0f);
    const float roll = Clean(rollInput, -1.0f, 1.0f);
    const float yaw = Clean(yawInput, -1.0f, 1.0f);
    glm::vec3& v = s.velocity;

    // The collective: hover throttle holds height, more climbs, less sinks, settling to a steady rate.
    float hover = std::clamp(hoverThrottle, 0.05f, 0.95f);
    float demand =
        throttleNow >= hover ? (throttleNow - hover) / (1.0f - hover) : (throttleNow - hover) / hover;
    float climb = demand * climbRate;
    v.y += (climb - v.y) * Ease(verticalDamping, s.dt) + s.gravity * s.dt;
    s.liftUp = s.gravity;

    // The stick tilts the rotor: pushing it forward (nose down) drives the helicopter along its heading.
    glm::vec3 heading = Flat(s.forward);
    if (glm::dot(heading, heading) < 1e-6f) heading = -Flat(s.up);
    heading = glm::dot(heading, heading) > 1e-6f ? glm::normalize(heading) : glm::vec3(0.0f, 0.0f, -1.0f);
    glm::vec3 flat = Flat(v);
    glm::vec3 accel = heading * (-pitch * maximumEnginePower);
    accel -= flat * (hoverDamping + dragCoefficient * glm::length(flat));
    v += accel * s.dt;

    // The body leans toward where it flies and into its turns; roll and yaw both turn the heading.
    float targetPitch = pitch * helicopterTilt;
    float targetRoll = roll * helicopterTilt;
    float pitchRate = (targetPitch - pitchAngle_) * 4.0f;
    float rollRate = (targetRoll - rollAngle_) * 4.0f;
    float turnRate = std::clamp(roll + yaw, -1.0f, 1.0f) * helicopterTurnRate;
    s.spin = s.right * Radians(pitchRate) + s.forward * Radians(rollRate) - kWorldUp * Radians(turnRate);
}

void FlightController::RollOnWheels(Step& s) const {
    glm::vec3& v = s.velocity;

    // The wheels carry whatever weight the wings do not, springing and damping like a strut.
    float compression = wheelHeight - groundDistance_;
    if (compression > 0.0f) {
        float push = suspensionStiffness * compression - suspensionDamping * v.y + (s.gravity - s.liftUp);
        if (push > 0.0f) v.y += push * s.dt;
    }

    // Wheels roll along the heading, not sideways; rolling resistance and brakes slow them.
    glm::vec3 along = Flat(s.forward);
    if (glm::dot(along, along) < 1e-6f) return;
    along = glm::normalize(along);
    glm::vec3 side = glm::cross(along, kWorldUp);
    v -= side * (glm::dot(v, side) * Ease(10.0f, s.dt));
    float rolling = glm::dot(v, along);
    float slowing =
        (std::max(groundFriction, 0.0f) + Clean(brake, 0.0f, 1.0f) * std::max(brakePower, 0.0f)) * s.dt;
    float slowed = std::abs(rolling) <= slowing ? 0.0f : rolling - std::copysign(slowing, rolling);
    v += along * (slowed - rolling);

    if (isHelicopter) {
        // On its skids a helicopter sits level and may still turn on the spot under power.
        float pitchRate = -pitchAngle_ * 4.0f, rollRate = -rollAngle_ * 4.0f;
        glm::vec3 turn = kWorldUp * glm::dot(s.spin, kWorldUp);
        s.spin = s.right * Radians(pitchRate) + s.forward * Radians(rollRate) + turn;
        return;
    }

    // Wings held level; the nose lifts only near flying speed and settles back to the runway when the
    // stick is released; the nose wheel steers with the stick at taxi speeds.
    const float pitch = Clean(pitchInput, -1.0f, 1.0f);
    const float steer = std::clamp(Clean(rollInput, -1.0f, 1.0f) + Clean(yawInput, -1.0f, 1.0f), -1.0f, 1.0f);
    float speed = std::max(0.0f, rolling);
    float rotateAt = std::max(rotationSpeed > 0.0f ? rotationSpeed : stallSpeed * 1.1f, 1.0f);
    float lifting = std::clamp((speed - rotateAt * 0.8f) / (rotateAt * 0.2f), 0.0f, 1.0f);
    float pitchRate = pitch > 0.0f ? pitch * pitchEffect * lifting : -pitchAngle_ * 3.0f;
    if (pitchAngle_ >= kGroundNoseLimit) pitchRate = std::min(pitchRate, 0.0f);
    if (pitchAngle_ <= 0.0f) pitchRate = std::max(pitchRate, -pitchAngle_ * 3.0f);
    float rollRate = -rollAngle_ * 5.0f;
    float steerRate = steer * groundSteering * std::clamp(speed / 3.0f, 0.0f, 1.0f);
    s.spin = s.right * Radians(pitchRate) + s.forward * Radians(rollRate) - kWorldUp * Radians(steerRate);
}

glm::vec3 FlightController::Shake(const Step& s) const {
    float intensity = Clean(turbulenceIntensity, 0.0f, 1000.0f);
    float rate = Clean(turbulenceSpeed, 0.0f, 1000.0f);
    if (intensity <= 0.0f || rate <= 0.0f) return glm::vec3(0.0f);
    // The shake swings through `intensity` degrees `rate` times a second, so how hard it jolts grows
    // with both.
    glm::vec4 n = TurbulenceNoise::Sample(flightTime_ * rate);
    float jolt = Radians(intensity * rate * 6.2831853f);
    return (s.right * n.x + s.forward * n.y + s.up * (0.5f * n.z)) * jolt;
}
